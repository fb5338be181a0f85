#pragma once
#include <string_view>

// The "position" texts of "all_button", one per tracked button. The texts are
// what the dashboards group by, so they stay exactly as first shipped.
struct ButtonPosition {
    // Top bar
    static constexpr std::string_view TopBulb = "点击顶部的灯泡";
    static constexpr std::string_view TopSetting = "点击顶部的设置";
    static constexpr std::string_view TopStore = "点击顶部的商店";
    // Store dialog
    static constexpr std::string_view StoreAdBulb = "点击商店的广告领灯泡";
    static constexpr std::string_view StoreClose = "点击商店的关闭";
    // Language item: followed directly by the language name.
    static constexpr std::string_view LanguagePrefix = "语言页面点击";
    // Level list
    static constexpr std::string_view LevelItemLocked = "关卡列表页面点击未解锁的item";
    static constexpr std::string_view LevelItemUnlocked = "关卡列表页面点击已解锁关卡item";
    // More-levels button: its configured tag followed directly by this.
    static constexpr std::string_view MoreLevelsSuffix = "-点击催更";
    // Game screen (the texts name the failure page; the game screen sends them)
    static constexpr std::string_view GameTip = "游戏失败页面点击提示";
    static constexpr std::string_view GamePause = "游戏失败页面点击暂停";
    // Failure screen
    static constexpr std::string_view FailureReplay = "游戏失败页面点击重玩";
    static constexpr std::string_view FailureHome = "游戏失败页面点击首页";
    // Success screen
    static constexpr std::string_view SuccessNext = "游戏成功页面点击下一关";
    static constexpr std::string_view SuccessHome = "游戏成功页面点击首页";
    static constexpr std::string_view SuccessReplay = "游戏成功页面点击重玩";
    // Pause dialog
    static constexpr std::string_view PauseClose = "暂停弹框点击关闭";
    static constexpr std::string_view PauseHome = "暂停弹框点击首页";
    static constexpr std::string_view PauseMusic = "暂停弹框点击背景音乐开关";
    static constexpr std::string_view PauseRestart = "暂停弹框点击重新开始";
    static constexpr std::string_view PauseSound = "暂停弹框点击音效开关";
    // Settings dialog
    static constexpr std::string_view SettingClose = "设置页面点击关闭";
    static constexpr std::string_view SettingFeedback = "设置页面点击反馈";
    static constexpr std::string_view SettingPrivacy = "设置页面点击隐私政策";
    static constexpr std::string_view SettingTerms = "设置页面点击服务条款";
    static constexpr std::string_view SettingMusic = "设置页面点击背景音乐开关";
    static constexpr std::string_view SettingSound = "设置页面点击音效开关";
    static constexpr std::string_view SettingLanguage = "设置页面点击语言";
    // Tip dialog
    static constexpr std::string_view TipClose = "提示弹框点击关闭";
    static constexpr std::string_view TipSkip = "提示弹框点击跳过";
    static constexpr std::string_view TipAd = "提示弹框点击看广告获得提示";
    // Version notice
    static constexpr std::string_view VersionExit = "版本提示页面点击退出";
    static constexpr std::string_view VersionContact = "版本提示页面点击联系我们";
};
