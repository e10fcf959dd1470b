#pragma once
// Challenge levels past the authored list. The database reaches them through this interface because they
// are made above the data layer (the level kit's generator); the game tells the source how far the player
// has unlocked and lends it a slice of each frame to make the levels the player can reach.

class Level;

class ChallengeLevelSource {
public:
    virtual ~ChallengeLevelSource() = default;

    // How many levels past the authored ones the player can see: the unlocked level and the one after it.
    virtual int Count() const = 0;
    // Challenge level n (counted from the first authored one), or nothing while it is not made yet.
    virtual const Level* Get(int n) const = 0;

    // The highest unlocked challenge level; the levels up to the one after it become reachable.
    virtual void Reach(int unlocked) = 0;
    // Levels first to last should be made soon (a page of the map in view); reachable ones come first.
    virtual void Want(int first, int last) = 0;
    // Spends a slice on the most urgent missing level: up to `cars` car placements. False when nothing is
    // left to make.
    virtual bool Work(int cars) = 0;
    // Level n at once (a player tapped a level whose slices have not run yet); nothing past the reachable.
    virtual const Level* MakeNow(int n) = 0;
};
