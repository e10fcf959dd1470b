#pragma once
// Where the game runs, as the bridge tells its host apart. Desktop and web builds run as ANDROID: they have a
// host of their own behind the same methods (NativeHost), so every reward flow works on every build.

enum class Platforms { EDITOR = 0, ANDROID = 1, IOS = 2 };
