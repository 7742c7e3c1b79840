// BattleSettings: the designer values of battles and the chapter map, read from
// content/battle.json. Without content (tests) the built-in values below come back, with no
// designed chapters (every chapter then is random).
//
// A designed raft is written {"crew": [weapon level per enemy], "gold": treasure coins}; a chapter
// {"rafts": [five rafts]}. Reading checks what the game needs and records a content error naming
// the field when it does not hold: weapon levels 0..3, gold 0 or more, random bounds 1 <= min <=
// max, a first raft of chapter 1 with one or two enemies (the player and one hired crew member
// must beat it). A chapter of more than five rafts keeps its first five, with the game's fixed error.
// The enemies' equipment bonuses are the file's lists "enemySwordUpgradeList",
// "enemyShieldUpgradeList" and "enemyHelmetUpgradeList" (one row per chapter, the last row for
// every later chapter); reading reports any of them missing.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "battle/chapter_info.hpp"

namespace driftwood::platform {
class Content;
}

namespace driftwood::battle {

struct BattleSettings {
    // Designed chapters for players outside the "battle" sample, and for those in it.
    std::vector<ChapterInfo> chapterInfos;
    std::vector<ChapterInfo> battleChapterInfo;
    // Random rafts, once the designed chapters are used up.
    int minimumCrewCount = 2;
    int maximumCrewCount = 4;
    int goldAmountPerCrewMember = 5;
    int randomWeapon = 0;
    // Map.
    float selectionAnimationDuration = 0.3f;
    glm::vec4 safeColor{0.35f, 0.85f, 0.4f, 1.0f};
    glm::vec4 dangerColor{0.95f, 0.3f, 0.25f, 1.0f};
    glm::vec4 pathActiveColor{1.0f, 0.95f, 0.8f, 1.0f};
    glm::vec4 pathClearColor{0.45f, 0.85f, 0.5f, 1.0f};
    // Enemy raft and the sea.
    float sinkDuration = 3.0f;
    glm::vec2 waterOffsetValue{0.0f, 0.6f};
    // Enemy fighters (health and damage come from their weapon level).
    float attackDetectionRange = 2.2f;
    float attackDelay = 0.35f;
    float attackRecoverDelay = 0.45f;
    int recoverDelay = 6;
    float movementSpeed = 3.0f;
    float rotateSpeed = 10.0f;
    // Before their equipment writes its numbers.
    int baseHealth = 60;
    int baseDamage = 7;

    static BattleSettings Read(platform::Content* content);
};

}  // namespace driftwood::battle
