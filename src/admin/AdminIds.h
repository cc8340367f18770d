#pragma once
// The administration window's ids, apart from the window, so plain modules
// (the rights table) can name them without the window class.
struct AdminWindowIds {
    // The ids the routing table, the menus and the code refer to; the layout
    // rows use the same names.
    enum {
        ID_FRAME = 1,
        ID_WATCHDOG_TIMER = 1005,
        ID_CLOCK_TIMER = 1252,
        ID_CONNECT_BUTTON = 1004,
        ID_PORT_CHOICE = 1286,
        ID_ACTIVE_PRESET_CHOOSER = 1411,

        ID_BTN_PRESET0 = 1263,
        ID_BTN_PRESET1 = 1049, // 1 to 9 follow in order
        ID_BTN_PRESET9 = 1057,

        ID_MENU_OFFLINE = 1014,
        ID_MENU_LOAD_FROM_DEVICE = 1015,
        ID_MENU_SEND_TO_DEVICE = 1016,
        ID_MENU_SAVE_TO_COMPUTER = 1017,
        ID_MENU_LOAD_FROM_COMPUTER = 1018,
        ID_MENU_ENABLE_PRESETS = 1019,
        ID_MENU_SEND_SINGLE_PRESET = 1020,
        ID_MENU_READ_SINGLE_PRESET = 1021,
        ID_MENU_DEVICE_INFO = 1025,
        ID_MENU_UPDATE_FIRMWARE = 1026,
        ID_MENU_EDIT_USERS = 1027,
        ID_MENU_MIC_SETTINGS = 1030,
        ID_MENU_SERIAL_NUMBER = 1031,
        ID_MENU_TEST_RESULTS = 1032,
        ID_MENU_SERVICE_NOTES = 1033,
        ID_MENU_HELP = 1034,
        ID_MENU_ABOUT = 1036,
        ID_MENU_MIC_TYPE_A = 1037, // "Type A" to "Type L" follow in order
        ID_MENU_MIC_TYPE_L = 1048,
        ID_MENU_MIC_TYPE_M = 1318, // "Type M" to "Type S" follow in order
        ID_MENU_MIC_TYPE_S = 1324,
        ID_MENU_ADD_FEATURE = 1443,

        ID_VAR_ON_AFTER_BOOT = 1109,
        ID_RTC_SYNC_NOW = 1237,
        ID_META_DATA_BTN = 1446,
        ID_PLAY_HEADSET_LEVEL_SPIN = 1387,
        ID_PLAY_LINEOUT_LEVEL_SPIN = 1388,
        ID_MESS_LEVEL_SPIN = 1395,
        ID_PM_SHUTDOWN_TIME_SPIN = 1451,

        ID_HE_TH_SLIDER = 1325,
        ID_HE_PGA_DOWN_SPIN = 1328,
        ID_HE_STEP_TIMEOUT_SPIN = 1331,
        ID_HE_MAX_OVERS_SPIN = 1334,
        ID_ROI_UP_TH_SLIDER = 1341,
        ID_ROI_ENABLE_CHECKBOX = 1342,
        ID_ROI_PGA_DOWN_SPIN = 1344,
        ID_ROI_PGA_DOWN_HOLD_SPIN = 1348,
        ID_ROI_ATT_SPIN = 1351,
        ID_ROI_LOW_TH_SLIDER = 1354,
        ID_ROI_PGA_UP_SPIN = 1357,
        ID_ROI_PGA_UP_HOLD_SPIN = 1360,
        ID_ROI_REL_SPIN = 1363,
        ID_ROI_NO_TH_SLIDER = 1366,
        ID_LI_ENABLE_CHECKBOX = 1370,
        ID_LI_TH_SLIDER = 1371,
        ID_LI_ATT_SPIN = 1374,
        ID_LI_REL_SPIN = 1377,
        ID_LI_ADV_SPIN = 1380,
    };
};
