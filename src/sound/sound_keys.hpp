// SoundKeys: the keys the game plays; each names the asset "SoundControllers/" + key.
#pragma once

namespace driftwood::sound {

struct SoundKeys {
    // Music: never two copies at once.
    static constexpr const char* SeaMusic = "sea_music";
    static constexpr const char* BattleMusic = "battle_music";
    // Effects.
    static constexpr const char* Hurt = "hurt";
    static constexpr const char* UnlockSlot = "unlock_slot";
    static constexpr const char* WoodTake = "wood_take";
    static constexpr const char* MetalTake = "metal_take";
    static constexpr const char* FishTake = "fish_take";
    static constexpr const char* GoldTake = "gold_take";
    static constexpr const char* WoodFactory = "wood_factory";
    static constexpr const char* FishFactory = "fish_factory";
    static constexpr const char* OrderComplete = "order_complete";
    static constexpr const char* Charge = "charge";
    static constexpr const char* Win = "win";
    static constexpr const char* EnemyShipSink = "enemy_ship_sink";
    static constexpr const char* Hit = "hit";
};

}  // namespace driftwood::sound
