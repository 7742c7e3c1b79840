// SaveLimits: the largest values a save can hold, from the content the game plays with. A load clamps
// (or leaves out) whatever lies beyond them, so a damaged or edited save cannot make a million coins
// or a thousand crew members. The defaults are the content's own outer bounds (no designer value may
// go past them), so a world whose scene sets nothing is still bounded; the raft scene narrows them
// to the content in play before the world loads.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace driftwood::core {

struct SaveLimits {
    // Items in any one stack (content caps every itemLimit at 9999).
    int stackItems = 9999;
    // A client ship: queued ships per store, gold it pays, lines of its order, items per line.
    int clientsPerStore = 100;
    int paymentGold = 9999;
    int orderLines = 16;
    int orderAmount = 9999;
    // Crew candidates queued on one hiring platform, and what one costs.
    int candidatesPerPlatform = 100;
    int hirePrice = 1000000;
    // Gold prices of unlock points and of workshop levels; a workshop's recipe slots.
    int unlockPrice = 1000000;
    int workshopPrice = 1000000;
    int workshopLevel = 1000000;
    int workshopStacks = 8;
    // The chapter map: chapters, enemy rafts per map, crew per enemy raft.
    int chapter = 1000000;
    int enemyRafts = 5;
    int enemyCrewPerRaft = 64;
    // Largest value of an int key ("clientLevel", "swordUpgradeLevel"...); a key not named here may
    // hold any value from 0 up.
    std::map<std::string, int, std::less<>> intKeys;
};

}  // namespace driftwood::core
