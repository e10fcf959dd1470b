#pragma once
// The coin of the "coins" pool: a gold disc with a dynamic body pulled by a constant force, on the coin
// layer (it lands on the floor and meets the gather trigger, never cars or obstacles).

#include "art/EnvironmentPalette.h"
#include "engine/core/Template.h"

namespace CoinTemplate {

Template Make(EnvironmentSkin skin);

}  // namespace CoinTemplate
