// Names the front-end screens are known by: scenes, resources, shared assets and the screen
// objects the scene wiring builds and the autopilot looks for (as a player looks for a label).
#pragma once

#include "core/channel_names.hpp"

namespace driftwood::frontend::names {

// Scenes.
inline constexpr const char* LoginScene = "login";
inline constexpr const char* LobbyScene = "Lobby";
inline constexpr const char* GameScene = "Game";
inline constexpr const char* RaftScene = "raft";

// Resources.
inline constexpr const char* UserNamesText = "usernames";
inline constexpr const char* RankIconPrefix = "Leaderboard/RankIcon/";
inline constexpr const char* SelfItemTemplate = "Leaderboard/SelfItem";
inline constexpr const char* OtherItemTemplate = "Leaderboard/OtherItem";
inline constexpr const char* ScoreHitPointTemplate = "ScoreHitPoint";

// Shared assets in the signals registry.
inline constexpr const char* UserModelAsset = "userModel";
inline constexpr const char* LeagueModelAsset = "leagueModel";
inline constexpr const char* ExperienceModelAsset = "experienceModel";
inline constexpr const char* MatchCountAsset = "matchCount";
inline constexpr const char* NameSubmittedChannel = core::ChannelNames::NameSubmitted;
// True while match scenes are built with the test controls instead of the duel.
inline constexpr const char* TestMatchPlayAsset = "testMatchPlay";

// Screen objects.
inline constexpr const char* UserManagerObject = "UserManager";
inline constexpr const char* MatchControllerObject = "MatchController";
inline constexpr const char* TermsScreen = "TermsScreen";
inline constexpr const char* ShowTermsButton = "ShowTermsButton";
inline constexpr const char* AcceptTermsButton = "AcceptTermsButton";
inline constexpr const char* NameInputPanelObject = "NameInputPanel";
inline constexpr const char* NameInputField = "NameInputField";
inline constexpr const char* SubmitNameButton = "SubmitNameButton";
inline constexpr const char* PlayButton = "PlayButton";
inline constexpr const char* LeaderboardButton = "LeaderboardButton";
inline constexpr const char* CommunityButton = "CommunityButton";
inline constexpr const char* RaftButton = "RaftButton";
inline constexpr const char* LeaderboardPanelObject = "LeaderboardPanel";
inline constexpr const char* LeaderboardCloseButton = "LeaderboardCloseButton";
inline constexpr const char* MatchmakingPageObject = "MatchmakingPage";
inline constexpr const char* MatchRewardPanelObject = "MatchRewardPanel";
inline constexpr const char* RewardAgainButton = "RewardAgainButton";
inline constexpr const char* RewardBackButton = "RewardBackButton";
inline constexpr const char* BlueScoreButton = "BlueScoreButton";
inline constexpr const char* RedScoreButton = "RedScoreButton";
inline constexpr const char* EndMatchButton = "EndMatchButton";
inline constexpr const char* LeaveMatchButton = "LeaveMatchButton";
inline constexpr const char* MatchHint = "MatchHint";

}  // namespace driftwood::frontend::names
