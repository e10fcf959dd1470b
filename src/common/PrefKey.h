#pragma once
// Keys of the typed preference store (TypedPrefs) that the game flow owns. The numbers are the stored key
// values and never change.

enum class PrefKey {
    Vibration = 0,          // switch: vibration on (absent = on)
    Volume = 1,             // float: sound volume, 0 silences the game's sounds (absent = on)
    CurrentLevelID = 2,     // int: main 0..3 or the challenge index being played
    ActualLevelID = 3,      // int: the level laid out behind the start panel
    CarSkinID = 4,          // int: id of the selected car skin product
    EnvironmentSkinID = 5,  // int: id of the selected environment skin product
    CoinsCountID = 6,       // int: coin balance
};
