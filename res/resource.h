// Every resource and command number of the editor, in one place.
//
// A command has one number everywhere: menu, accelerators, tool bar, handlers and the string
// that gives its status-bar prompt and tool tip. The numbers above 0x7FFF are turned into wx
// ids only at the boundary (res/CommandIds.h).
#pragma once

// The system's own resources and commands.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_JSPTYPE = 129;
inline constexpr unsigned IDD_VERSION = 100;
inline constexpr unsigned IDD_OPTION = 130;
inline constexpr unsigned IDD_FIND = 131;
inline constexpr int IDC_USE_GIF_EMOJI = 1000;
inline constexpr unsigned ID_HELP_HTML = 32772;
inline constexpr unsigned ID_VIEW_OPTION = 32773;
inline constexpr unsigned ID_FIND_NEXT = 32774;

// Dialog button and static ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_STATIC = -1;

// Profile section and entry names (strings).
inline constexpr unsigned IDS_FONT_SETTING = 1000;
inline constexpr unsigned IDS_LOGFONT_HEIGHT = 1001;
inline constexpr unsigned IDS_LOGFONT_WIDTH = 1002;
inline constexpr unsigned IDS_LOGFONT_ESCAPEMENT = 1003;
inline constexpr unsigned IDS_LOGFONT_ORIENTATION = 1004;
inline constexpr unsigned IDS_LOGFONT_WEIGHT = 1005;
inline constexpr unsigned IDS_LOGFONT_ITALIC = 1006;
inline constexpr unsigned IDS_LOGFONT_UNDERLINE = 1007;
inline constexpr unsigned IDS_LOGFONT_STRIKEOUT = 1008;
inline constexpr unsigned IDS_LOGFONT_CHARSET = 1009;
inline constexpr unsigned IDS_LOGFONT_OUTPRECISION = 1010;
inline constexpr unsigned IDS_LOGFONT_CLIPPRECISION = 1011;
inline constexpr unsigned IDS_LOGFONT_QUALITY = 1012;
inline constexpr unsigned IDS_LOGFONT_PITCHANDFAMILY = 1013;
inline constexpr unsigned IDS_LOGFONT_FACENAME = 1014;
inline constexpr unsigned IDS_SETTING = 1015;
inline constexpr unsigned IDS_USE_GIF_EMOJI = 1016;

// Framework commands.
inline constexpr unsigned ID_SEPARATOR = 0;
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_CLOSE = 57602;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_DIRECT = 57608;
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
inline constexpr unsigned ID_FILE_MRU_FILE16 = 57631;
inline constexpr unsigned ID_EDIT_CLEAR = 57632;
inline constexpr unsigned ID_EDIT_CLEAR_ALL = 57633;
inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_FIND = 57636;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_EDIT_REPEAT = 57640;
inline constexpr unsigned ID_EDIT_REPLACE = 57641;
inline constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_EDIT_REDO = 57644;
inline constexpr unsigned ID_WINDOW_SPLIT = 57653;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_NEXT_PANE = 57680;
inline constexpr unsigned ID_PREV_PANE = 57681;
inline constexpr unsigned ID_FORMAT_FONT = 57696;
inline constexpr unsigned ID_INDICATOR_EXT = 59136;
inline constexpr unsigned ID_INDICATOR_CAPS = 59137;
inline constexpr unsigned ID_INDICATOR_NUM = 59138;
inline constexpr unsigned ID_INDICATOR_SCRL = 59139;
inline constexpr unsigned ID_INDICATOR_OVR = 59140;
inline constexpr unsigned ID_INDICATOR_REC = 59141;
inline constexpr unsigned ID_INDICATOR_KANA = 59142;
inline constexpr unsigned ID_VIEW_TOOLBAR = 59392;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// Framework child windows: the bars carry the numbers of the View commands that toggle them.
inline constexpr unsigned AFX_IDW_TOOLBAR = 59392;
inline constexpr unsigned AFX_IDW_STATUS_BAR = 59393;
inline constexpr unsigned AFX_IDW_PANE_FIRST = 59648;

// Framework strings.
inline constexpr unsigned AFX_IDS_APP_TITLE = 57344;
inline constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr unsigned AFX_IDS_OPENFILE = 61440;
inline constexpr unsigned AFX_IDS_SAVEFILE = 61441;
inline constexpr unsigned AFX_IDS_ALLFILTER = 61442;
inline constexpr unsigned AFX_IDS_UNTITLED = 61443;
inline constexpr unsigned AFX_IDP_FAILED_TO_OPEN_DOC = 61697;
inline constexpr unsigned AFX_IDP_FAILED_TO_SAVE_DOC = 61698;
inline constexpr unsigned AFX_IDP_ASK_TO_SAVE = 61699;
inline constexpr unsigned AFX_IDP_FAILED_TO_CREATE_DOC = 61700;
inline constexpr unsigned AFX_IDP_FILE_TOO_LARGE = 61701;
inline constexpr unsigned AFX_IDP_FAILED_TO_START_PRINT = 61702;
inline constexpr unsigned AFX_IDP_UNREG_DONE = 61707;
inline constexpr unsigned AFX_IDP_FAILED_INVALID_FORMAT = 61728;

// Preview timer.
inline constexpr unsigned PREVIEW_TIMER_ID = 1313;
inline constexpr unsigned PREVIEW_INTERVAL_MS = 2000;
