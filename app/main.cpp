#include "engine/core/Log.h"

int main() {
    Log::Info("LotEscape: the game scene is not assembled yet.");
    return 0;
}
