#pragma once
// Coins of the environment: the coin rain of the win panel and single coins for the cars' coin animation,
// all from the pool named "coins" that the scene makes. Static so any part reaches it; the pool is looked up
// by name at each use, so a pool rebuilt with a new scene is never missed. The component checks for the pool
// when it is created and says so in the log when there is none.

#include "engine/core/Behaviour.h"

class Coin;
class ObjectPool;

class CoinsRain : public Behaviour {
public:
    static constexpr const char* kPoolName = "coins";

    // One coin from the pool, active; null (logged) without a pool.
    static Coin* GetCoin();
    // Rains coins over the lot of the level on the table, from 10 below the camera's height.
    static void RainCoins(int amount);
    // Takes a coin back into the pool.
    static void ReturnCoin(Coin* coin);

protected:
    void Awake() override;

private:
    static ObjectPool* Pool();
};
