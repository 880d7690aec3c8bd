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

// The editor's own commands, dialog and control (beside the system's above).
inline constexpr unsigned ID_VIEW_LINE_NUMBERS = 32775;
inline constexpr unsigned ID_VIEW_SYNTAX_COLOURING = 32776;
inline constexpr unsigned ID_VIEW_WORD_WRAP = 32777;
inline constexpr unsigned ID_EDIT_GOTO_LINE = 32778;
// Redoes what undo took back. The framework's ID_EDIT_REDO stays the command of F4, which
// nothing handles, so that F4 still changes nothing.
inline constexpr unsigned ID_EDIT_REDO_UNDONE = 32779;
inline constexpr unsigned IDD_GOTO_LINE = 140;
inline constexpr int IDC_GOTO_LINE_NUMBER = 1200;
// The preview pane: whether the pages' own scripts run, and its profile names.
inline constexpr unsigned ID_VIEW_PAGE_SCRIPTS = 32785;
inline constexpr unsigned IDS_PREVIEW_SETTING = 1120;
inline constexpr unsigned IDS_RUN_PAGE_SCRIPTS = 1121;
// The handset view: its command, the submenu of handsets (its items one a profile, in the
// table's order), its profile names and its texts.
inline constexpr unsigned ID_VIEW_HANDSET = 32800;
inline constexpr unsigned ID_VIEW_HANDSET_MENU = 32806;
inline constexpr unsigned ID_VIEW_HANDSET_FIRST = 32810;
inline constexpr unsigned ID_VIEW_HANDSET_LAST = 32829;
inline constexpr unsigned IDS_HANDSET_VIEW = 1150;
inline constexpr unsigned IDS_HANDSET = 1151;
//   2100: the mark where a handset cut a page over its limit.
//   2101: the caption over the handset's screen; %1 the handset, %2 its screen ("96×72").
inline constexpr unsigned IDS_HANDSET_CUT_MARK = 2100;
inline constexpr unsigned IDS_HANDSET_CAPTION = 2101;
// Whether the preview is refreshed as soon as typing pauses (besides the tick), and its profile
// name (in the section above).
inline constexpr unsigned ID_VIEW_REFRESH_ON_PAUSE = 32850;
inline constexpr unsigned IDS_REFRESH_ON_PAUSE = 1170;
// The pictogram palette: its command, its controls, its texts and its profile names.
inline constexpr unsigned ID_VIEW_PICTOGRAM_PALETTE = 32790;
inline constexpr int IDC_PICTOGRAM_SEARCH = 1260;
inline constexpr int IDC_PICTOGRAM_GRID = 1261;
inline constexpr int IDC_PICTOGRAM_RAW_BYTES = 1262;
inline constexpr unsigned IDS_PICTOGRAM_PALETTE = 1140;
inline constexpr unsigned IDS_PALETTE_LEFT = 1141;
inline constexpr unsigned IDS_PALETTE_TOP = 1142;
inline constexpr unsigned IDS_PALETTE_WIDTH = 1143;
inline constexpr unsigned IDS_PALETTE_HEIGHT = 1144;
inline constexpr unsigned IDS_PALETTE_RAW_BYTES = 1145;
//   2070: the palette's title; 2071: the search field's label; 2072: the raw-bytes option;
//   2073: shown when no pictogram matches the search; 2074: the search field's hint.
inline constexpr unsigned IDS_PALETTE_TITLE = 2070;
inline constexpr unsigned IDS_PALETTE_SEARCH = 2071;
inline constexpr unsigned IDS_PALETTE_RAW_BYTES_OPTION = 2072;
inline constexpr unsigned IDS_PALETTE_NO_MATCH = 2073;
inline constexpr unsigned IDS_PALETTE_SEARCH_HINT = 2074;

// The page check: its command, panel and profile names ("Page Check", "Shown"), the page's budget
// in the status bar, and the messages of its findings.
//   2125: a tag or attribute the handset's i-mode HTML lacks; %1 the markup ("<table>"), %2 the
//         handset with its version (2143).
//   2126: a JPEG picture on a handset before i-mode HTML 3.0; %1 the handset with its version.
//   2127: the page passes the handset's limit here; %1 the budget (2137), %2 the handset.
//   2128-2130: characters the carrier advised against (NEC row 13, NEC-selected IBM extensions,
//         IBM extensions); %1 the characters.
//   2131: an extended pictogram on a handset without them; %1 its code and name, %2 the handset.
//   2132: a decimal reference to an extended pictogram; %1 the reference.
//   2133: a hexadecimal pictogram reference before i-mode HTML 4.0; %1 the reference, %2 the
//         handset with its version.
//   2134: an access key used twice; %1 the key, %2 the line of its first link.
//   2135: an access key that is not one key; %1 the value.
//   2136: a link to a file beside the page that is not there; %1 the link as written.
//   2137: the budget, "4.2 / 5 KB"; %1 the page with its pictures, %2 the limit, in KB.
//   2138: the panel's caption; %1 the handset with its version.
//   2139-2141: the panel's columns: line, column, finding.
//   2142: the panel when nothing was found; %1 the handset with its version.
//   2143: a handset with its version, "D501i (iﾓｰﾄﾞ HTML 1.0)"; %1 the handset, %2 the version.
//   2144-2146: the handsets' colours: "%1 色", "%1 階調のｸﾞﾚｰ", black and white.
//   2147: the extended pictograms, as the handsets' list and the palette name them.
//   2149: a handset that is not in the list; %1 its name.
inline constexpr unsigned ID_VIEW_PAGE_CHECK = 32801;
// Back to the page a link in the preview left, and forward again (表示 → 前のページ, 次のページ);
// what Replace All replaced, in the message pane (%1 how many).
inline constexpr unsigned ID_VIEW_PREVIOUS_PAGE = 32840;
inline constexpr unsigned ID_VIEW_NEXT_PAGE = 32841;
inline constexpr unsigned IDS_REPLACED_COUNT = 2200;
inline constexpr unsigned IDS_PAGE_CHECK_SETTING = 1155;
inline constexpr unsigned IDS_PAGE_CHECK_SHOWN = 1156;
inline constexpr int IDC_PAGE_CHECK_LIST = 1325;
inline constexpr int IDC_PAGE_CHECK_PANEL = 1326;
inline constexpr int IDC_PAGE_BUDGET = 1327;
inline constexpr unsigned IDS_CHECK_NOT_IN_VERSION = 2125;
inline constexpr unsigned IDS_CHECK_JPEG = 2126;
inline constexpr unsigned IDS_CHECK_OVER_BUDGET = 2127;
inline constexpr unsigned IDS_CHECK_NEC_SPECIAL = 2128;
inline constexpr unsigned IDS_CHECK_NEC_SELECTED_IBM = 2129;
inline constexpr unsigned IDS_CHECK_IBM_EXTENSION = 2130;
inline constexpr unsigned IDS_CHECK_EXTENDED_PICTOGRAM = 2131;
inline constexpr unsigned IDS_CHECK_DECIMAL_EXTENDED = 2132;
inline constexpr unsigned IDS_CHECK_HEX_REFERENCE = 2133;
inline constexpr unsigned IDS_CHECK_ACCESSKEY_TWICE = 2134;
inline constexpr unsigned IDS_CHECK_ACCESSKEY_NOT_A_KEY = 2135;
inline constexpr unsigned IDS_CHECK_MISSING_FILE = 2136;
inline constexpr unsigned IDS_PAGE_BUDGET = 2137;
inline constexpr unsigned IDS_CHECK_PANEL_TITLE = 2138;
inline constexpr unsigned IDS_CHECK_COLUMN_LINE = 2139;
inline constexpr unsigned IDS_CHECK_COLUMN_COLUMN = 2140;
inline constexpr unsigned IDS_CHECK_COLUMN_FINDING = 2141;
inline constexpr unsigned IDS_CHECK_NOTHING_FOUND = 2142;
inline constexpr unsigned IDS_HANDSET_WITH_VERSION = 2143;
inline constexpr unsigned IDS_HANDSET_COLOURS = 2144;
inline constexpr unsigned IDS_HANDSET_GREYS = 2145;
inline constexpr unsigned IDS_HANDSET_BLACK_AND_WHITE = 2146;
inline constexpr unsigned IDS_EXTENDED_PICTOGRAMS = 2147;
inline constexpr unsigned IDS_UNKNOWN_HANDSET = 2149;

// The site as a whole: its check and its export to static UTF-8 pages.
//   2150: a page no other page links to (an entry page such as index.jsp aside).
//   2151: a link out of the site's folder; %1 the link as written.
//   2152: a query an exported link no longer carries; %1 the link as written, %2 the query.
//   2153: bytes of a page that are no Shift-JIS character; %1 how many.
//   2154-2160: a file or folder left out, and why: a link out of the site, a link to nothing (or
//         a loop), a name that is no text, no regular file, unreadable (%1 the system's reason),
//         over the page limit, a name in the export that another file takes (%1 that file).
//   2161: a file of the export that could not be written; %1 the system's reason.
//   2162: the summary of a check; %1 pages, %2 findings, %3 the pages they are in.
//   2163: the summary of an export; %1 pages, %2 pictograms, %3 JSP parts removed, %4 links
//         rewritten, %5 findings, %6 files skipped.
inline constexpr unsigned IDS_SITE_ORPHAN_PAGE = 2150;
inline constexpr unsigned IDS_SITE_LINK_OUT_OF_SITE = 2151;
inline constexpr unsigned IDS_EXPORT_QUERY_DROPPED = 2152;
inline constexpr unsigned IDS_EXPORT_UNDECODABLE_BYTES = 2153;
inline constexpr unsigned IDS_SITE_SKIPPED_LINK_OUT = 2154;
inline constexpr unsigned IDS_SITE_SKIPPED_LINK_NOWHERE = 2155;
inline constexpr unsigned IDS_SITE_SKIPPED_NAME = 2156;
inline constexpr unsigned IDS_SITE_SKIPPED_NOT_A_FILE = 2157;
inline constexpr unsigned IDS_SITE_SKIPPED_UNREADABLE = 2158;
inline constexpr unsigned IDS_SITE_SKIPPED_TOO_LARGE = 2159;
inline constexpr unsigned IDS_EXPORT_NAME_TAKEN = 2160;
inline constexpr unsigned IDS_EXPORT_NOT_WRITTEN = 2161;
inline constexpr unsigned IDS_SITE_CHECK_SUMMARY = 2162;
inline constexpr unsigned IDS_EXPORT_SUMMARY = 2163;
//   2164-2169: why a file could not be read or written: not found, no right, in use, the disk full,
//         it ended early, anything else. 2196: a file of that name is there already.
//   2170: the export report's head; %1 the site's folder, %2 the export's, %3 the handset with its
//         version, %4 how pictograms were written (2171 or 2172, %1 the pictures' folder).
//   2173, 2174: the report's list of findings, and of what was left out.
//   2175: the report of an export that was cancelled.
inline constexpr unsigned IDS_FILE_ERROR_NOT_FOUND = 2164;
inline constexpr unsigned IDS_FILE_ERROR_ACCESS_DENIED = 2165;
inline constexpr unsigned IDS_FILE_ERROR_IN_USE = 2166;
inline constexpr unsigned IDS_FILE_ERROR_DISK_FULL = 2167;
inline constexpr unsigned IDS_FILE_ERROR_ENDED_EARLY = 2168;
inline constexpr unsigned IDS_FILE_ERROR_OTHER = 2169;
inline constexpr unsigned IDS_FILE_ERROR_EXISTS = 2196;
inline constexpr unsigned IDS_EXPORT_REPORT_HEAD = 2170;
inline constexpr unsigned IDS_EXPORT_AS_PICTURES = 2171;
inline constexpr unsigned IDS_EXPORT_AS_EMOJI = 2172;
inline constexpr unsigned IDS_EXPORT_REPORT_FINDINGS = 2173;
inline constexpr unsigned IDS_EXPORT_REPORT_SKIPPED = 2174;
inline constexpr unsigned IDS_EXPORT_REPORT_CANCELLED = 2175;
// The site's check and export in the editor: the File menu's two commands, the export's dialog
// (160) and the progress dialog of both (161), the check's window, and their texts.
//   2176: the check window's caption; %1 the site's folder. 2177-2179: its columns: page,
//         budget, what was found (with 2139 and 2140 for line and column).
//   2180-2182: the folder choosers' prompts: the site to check, the site to export, where to.
//   2183: an export without both folders. 2184-2187: an export refused: the site's folder is no
//         folder, the target is not empty, lies in the site, cannot be made; %1 the folder.
//   2188: an export done; %1 its summary (2163), %2 the target. Yes/No: open it in the browser.
//   2189: an export cancelled; %1 the target, %2 what was written by then (2163).
//   2190: the progress dialog's line; %1 files done, %2 of how many. 2191: while it stops.
//   2192, 2193: the progress dialog's captions for the check and for the export.
//   2194: the browser could not be started; %1 the page to open.
//   2195: a page the check found nothing in.
inline constexpr unsigned ID_FILE_CHECK_SITE = 32830;
inline constexpr unsigned ID_FILE_EXPORT_SITE = 32831;
inline constexpr unsigned IDD_SITE_EXPORT = 160;
inline constexpr unsigned IDD_SITE_PROGRESS = 161;
inline constexpr int IDC_EXPORT_SOURCE = 1350;
inline constexpr int IDC_EXPORT_SOURCE_BROWSE = 1351;
inline constexpr int IDC_EXPORT_TARGET = 1352;
inline constexpr int IDC_EXPORT_TARGET_BROWSE = 1353;
inline constexpr int IDC_EXPORT_EMOJI = 1354;
inline constexpr int IDC_SITE_PROGRESS_TEXT = 1355;
inline constexpr int IDC_SITE_PROGRESS_BAR = 1356;
inline constexpr int IDC_SITE_CHECK_SUMMARY = 1357;
inline constexpr int IDC_SITE_CHECK_LIST = 1358;
inline constexpr unsigned IDS_SITE_CHECK_TITLE = 2176;
inline constexpr unsigned IDS_SITE_CHECK_COLUMN_PAGE = 2177;
inline constexpr unsigned IDS_SITE_CHECK_COLUMN_BUDGET = 2178;
inline constexpr unsigned IDS_SITE_CHECK_COLUMN_FINDING = 2179;
inline constexpr unsigned IDS_CHOOSE_SITE_TO_CHECK = 2180;
inline constexpr unsigned IDS_CHOOSE_SITE_TO_EXPORT = 2181;
inline constexpr unsigned IDS_CHOOSE_EXPORT_TARGET = 2182;
inline constexpr unsigned IDP_EXPORT_NEEDS_FOLDERS = 2183;
inline constexpr unsigned IDP_SITE_NOT_A_FOLDER = 2184;
inline constexpr unsigned IDP_EXPORT_TARGET_NOT_EMPTY = 2185;
inline constexpr unsigned IDP_EXPORT_TARGET_IN_SOURCE = 2186;
inline constexpr unsigned IDP_EXPORT_TARGET_UNUSABLE = 2187;
inline constexpr unsigned IDP_EXPORT_DONE = 2188;
inline constexpr unsigned IDP_EXPORT_CANCELLED = 2189;
inline constexpr unsigned IDS_SITE_PROGRESS = 2190;
inline constexpr unsigned IDS_SITE_PROGRESS_STOPPING = 2191;
inline constexpr unsigned IDS_SITE_CHECK_PROGRESS_TITLE = 2192;
inline constexpr unsigned IDS_SITE_EXPORT_PROGRESS_TITLE = 2193;
inline constexpr unsigned IDP_BROWSER_NOT_STARTED = 2194;
inline constexpr unsigned IDS_SITE_PAGE_CLEAN = 2195;

// Dialog button and static ids. Windows' own headers define IDOK, IDCANCEL and VS_VERSION_INFO
// as macros of the same values; where they are there, theirs stand.
#ifndef IDOK
inline constexpr int IDOK = 1;
#endif
#ifndef IDCANCEL
inline constexpr int IDCANCEL = 2;
#endif
inline constexpr int IDC_STATIC = -1;

// Controls of the find dialog template (131). Control ids and string ids are apart: 1000 is
// both the pictogram check box and a profile name.
inline constexpr int IDC_FIND_DOWN = 1001;
inline constexpr int IDC_FIND_UP = 1002;
inline constexpr int IDC_FIND_TEXT = 1004;

// The dialog that offers the unsaved text of an instance that ended (template 155).
inline constexpr unsigned IDD_RECOVERY = 155;
inline constexpr int IDC_RECOVERY_MESSAGE = 1240;
inline constexpr int IDC_RECOVERY_RESTORE = 1241;
inline constexpr int IDC_RECOVERY_OPEN_NEW = 1242;
inline constexpr int IDC_RECOVERY_DISCARD = 1243;

// The dialog that offers, at start, to finish a save into a page that an instance which ended
// left unfinished (template 156).
inline constexpr unsigned IDD_UNFINISHED_SAVE = 156;
inline constexpr int IDC_UNFINISHED_SAVE_MESSAGE = 1400;
inline constexpr int IDC_UNFINISHED_SAVE_COMPLETE = 1401;
inline constexpr int IDC_UNFINISHED_SAVE_OPEN_NEW = 1402;

// Version resource and the language of every resource (Japanese).
#ifndef VS_VERSION_INFO
inline constexpr unsigned VS_VERSION_INFO = 1;
#endif
inline constexpr unsigned LANGID_JAPANESE = 0x0411;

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
// The editor's section: line numbers, colouring and word wrap, each 1 (on) or 0.
inline constexpr unsigned IDS_EDITOR_SETTING = 1100;
inline constexpr unsigned IDS_SHOW_LINE_NUMBERS = 1101;
inline constexpr unsigned IDS_SYNTAX_COLOURING = 1102;
inline constexpr unsigned IDS_WORD_WRAP = 1103;

// Framework commands.
inline constexpr unsigned ID_SEPARATOR = 0;
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_CLOSE = 57602;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_DIRECT = 57608;
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616;  // ID_FILE_MRU_FILE1 + n - 1 is entry n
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

// File errors: the cause of a failed open or save, with the path for %1.
inline constexpr unsigned AFX_IDP_FILE_GENERIC = 61857;
inline constexpr unsigned AFX_IDP_FILE_NOT_FOUND = 61858;
inline constexpr unsigned AFX_IDP_FILE_BAD_PATH = 61859;
inline constexpr unsigned AFX_IDP_FILE_ACCESS_DENIED = 61861;
inline constexpr unsigned AFX_IDP_FILE_HARD_IO = 61866;
inline constexpr unsigned AFX_IDP_FILE_SHARING = 61867;
inline constexpr unsigned AFX_IDP_FILE_DISKFULL = 61869;
inline constexpr unsigned AFX_IDP_FILE_EOF = 61870;

// Messages of our own, 2000 and up (apart from the profile names at 1000-1016 and from the
// framework's ranges). %1 and %2 are filled by FormatMessage.
//   2000: text that code page 932 cannot hold stops a save; %1 the line (from 1), %2 the character.
//   2001: the page file changed on disk since it was opened or saved; %1 the path. Yes/No.
//   2010: the caret's place in the status bar; %1 the line, %2 the column (both from 1).
//   2011: the go-to-line dialog refuses what is not a line number.
inline constexpr unsigned IDP_UNENCODABLE_CHAR = 2000;
inline constexpr unsigned IDP_FILE_CHANGED_ON_DISK = 2001;
inline constexpr unsigned IDS_CARET_POSITION = 2010;
inline constexpr unsigned IDP_NOT_A_LINE_NUMBER = 2011;
//   2040: a save into the page itself (a page with several names, or an ACL a new file cannot
//         carry) failed part way; %1 the page, %2 the temporary file that holds all the new text.
//   2050: an ended instance left unsaved changes of a page; %1 the page's path, %2 when.
//   2051: the same for a page that was never saved; %1 when.
//   2052: the copy of the unsaved changes cannot be written; %1 the recovery file (or folder).
inline constexpr unsigned IDP_SAVE_KEPT_IN_TEMPORARY = 2040;
inline constexpr unsigned IDP_RECOVERY_FOUND = 2050;
inline constexpr unsigned IDP_RECOVERY_FOUND_UNTITLED = 2051;
inline constexpr unsigned IDP_RECOVERY_NOT_WRITTEN = 2052;
//   2090: the title of the program's own help window, shown when the desktop has no web browser.
inline constexpr unsigned IDS_HELP_WINDOW_TITLE = 2090;
//   2300: the recovery folder is not used; %1 the folder, %2 why (one of 2301-2304).
inline constexpr unsigned IDP_RECOVERY_FOLDER_REFUSED = 2300;
inline constexpr unsigned IDS_FOLDER_IS_A_LINK = 2301;
inline constexpr unsigned IDS_FOLDER_OF_ANOTHER_USER = 2302;
inline constexpr unsigned IDS_FOLDER_IS_NOT_A_FOLDER = 2303;
inline constexpr unsigned IDS_FOLDER_CANNOT_BE_PRIVATE = 2304;
//   2310: an ended instance left a save into a page unfinished; %1 the page's path, %2 when.
inline constexpr unsigned IDP_UNFINISHED_SAVE_FOUND = 2310;

// Preview timer.
inline constexpr unsigned PREVIEW_TIMER_ID = 1313;
inline constexpr unsigned PREVIEW_INTERVAL_MS = 2000;
// How long typing must pause before the preview is refreshed without waiting for the tick.
inline constexpr unsigned PREVIEW_PAUSE_MS = 200;

namespace velmora::res {

struct NamedId {
  const char* name;
  unsigned value;
};

// Every command number, by name: the menu, the accelerators, the tool bar, the handlers and the
// string table all draw on these. Two names never share a number.
inline constexpr NamedId kCommandIds[] = {
    {"ID_HELP_HTML", ID_HELP_HTML},
    {"ID_VIEW_OPTION", ID_VIEW_OPTION},
    {"ID_FIND_NEXT", ID_FIND_NEXT},
    {"ID_VIEW_LINE_NUMBERS", ID_VIEW_LINE_NUMBERS},
    {"ID_VIEW_SYNTAX_COLOURING", ID_VIEW_SYNTAX_COLOURING},
    {"ID_VIEW_WORD_WRAP", ID_VIEW_WORD_WRAP},
    {"ID_EDIT_GOTO_LINE", ID_EDIT_GOTO_LINE},
    {"ID_EDIT_REDO_UNDONE", ID_EDIT_REDO_UNDONE},
    {"ID_VIEW_PAGE_SCRIPTS", ID_VIEW_PAGE_SCRIPTS},
    {"ID_VIEW_REFRESH_ON_PAUSE", ID_VIEW_REFRESH_ON_PAUSE},
    {"ID_VIEW_PICTOGRAM_PALETTE", ID_VIEW_PICTOGRAM_PALETTE},
    {"ID_VIEW_HANDSET", ID_VIEW_HANDSET},
    {"ID_VIEW_HANDSET_FIRST", ID_VIEW_HANDSET_FIRST},
    {"ID_VIEW_HANDSET_LAST", ID_VIEW_HANDSET_LAST},
    {"ID_VIEW_PAGE_CHECK", ID_VIEW_PAGE_CHECK},
    {"ID_VIEW_PREVIOUS_PAGE", ID_VIEW_PREVIOUS_PAGE},
    {"ID_VIEW_NEXT_PAGE", ID_VIEW_NEXT_PAGE},
    {"ID_FILE_CHECK_SITE", ID_FILE_CHECK_SITE},
    {"ID_FILE_EXPORT_SITE", ID_FILE_EXPORT_SITE},
    {"ID_FILE_NEW", ID_FILE_NEW},
    {"ID_FILE_OPEN", ID_FILE_OPEN},
    {"ID_FILE_CLOSE", ID_FILE_CLOSE},
    {"ID_FILE_SAVE", ID_FILE_SAVE},
    {"ID_FILE_SAVE_AS", ID_FILE_SAVE_AS},
    {"ID_FILE_PRINT", ID_FILE_PRINT},
    {"ID_FILE_PRINT_DIRECT", ID_FILE_PRINT_DIRECT},
    {"ID_FILE_MRU_FILE1", ID_FILE_MRU_FILE1},
    {"ID_FILE_MRU_FILE16", ID_FILE_MRU_FILE16},
    {"ID_EDIT_CLEAR", ID_EDIT_CLEAR},
    {"ID_EDIT_CLEAR_ALL", ID_EDIT_CLEAR_ALL},
    {"ID_EDIT_COPY", ID_EDIT_COPY},
    {"ID_EDIT_CUT", ID_EDIT_CUT},
    {"ID_EDIT_FIND", ID_EDIT_FIND},
    {"ID_EDIT_PASTE", ID_EDIT_PASTE},
    {"ID_EDIT_REPEAT", ID_EDIT_REPEAT},
    {"ID_EDIT_REPLACE", ID_EDIT_REPLACE},
    {"ID_EDIT_SELECT_ALL", ID_EDIT_SELECT_ALL},
    {"ID_EDIT_UNDO", ID_EDIT_UNDO},
    {"ID_EDIT_REDO", ID_EDIT_REDO},
    {"ID_WINDOW_SPLIT", ID_WINDOW_SPLIT},
    {"ID_APP_ABOUT", ID_APP_ABOUT},
    {"ID_APP_EXIT", ID_APP_EXIT},
    {"ID_NEXT_PANE", ID_NEXT_PANE},
    {"ID_PREV_PANE", ID_PREV_PANE},
    {"ID_FORMAT_FONT", ID_FORMAT_FONT},
    {"ID_VIEW_TOOLBAR", ID_VIEW_TOOLBAR},
    {"ID_VIEW_STATUS_BAR", ID_VIEW_STATUS_BAR},
};

// Printing at once comes only from the command line and has no string.
inline constexpr unsigned kCommandsWithoutString[] = {ID_FILE_PRINT_DIRECT};

// Every string that code loads by number. Code that asks for a new string adds its id here; a
// test checks that the table holds each one.
inline constexpr unsigned kStringIdsUsedByCode[] = {
    IDR_MAINFRAME,
    IDS_FONT_SETTING, IDS_LOGFONT_HEIGHT, IDS_LOGFONT_WIDTH, IDS_LOGFONT_ESCAPEMENT,
    IDS_LOGFONT_ORIENTATION, IDS_LOGFONT_WEIGHT, IDS_LOGFONT_ITALIC, IDS_LOGFONT_UNDERLINE,
    IDS_LOGFONT_STRIKEOUT, IDS_LOGFONT_CHARSET, IDS_LOGFONT_OUTPRECISION,
    IDS_LOGFONT_CLIPPRECISION, IDS_LOGFONT_QUALITY, IDS_LOGFONT_PITCHANDFAMILY,
    IDS_LOGFONT_FACENAME, IDS_SETTING, IDS_USE_GIF_EMOJI,
    IDS_EDITOR_SETTING, IDS_SHOW_LINE_NUMBERS, IDS_SYNTAX_COLOURING, IDS_WORD_WRAP,
    IDP_UNENCODABLE_CHAR, IDP_FILE_CHANGED_ON_DISK, IDS_CARET_POSITION, IDP_NOT_A_LINE_NUMBER,
    IDP_SAVE_KEPT_IN_TEMPORARY,
    IDP_RECOVERY_FOUND, IDP_RECOVERY_FOUND_UNTITLED, IDP_RECOVERY_NOT_WRITTEN,
    IDS_PICTOGRAM_PALETTE, IDS_PALETTE_LEFT, IDS_PALETTE_TOP, IDS_PALETTE_WIDTH, IDS_PALETTE_HEIGHT,
    IDS_PALETTE_RAW_BYTES, IDS_PALETTE_TITLE, IDS_PALETTE_SEARCH, IDS_PALETTE_RAW_BYTES_OPTION,
    IDS_PALETTE_NO_MATCH, IDS_PALETTE_SEARCH_HINT,
    IDS_HELP_WINDOW_TITLE,
    IDS_CHECK_NOT_IN_VERSION, IDS_CHECK_JPEG, IDS_CHECK_OVER_BUDGET, IDS_CHECK_NEC_SPECIAL,
    IDS_CHECK_NEC_SELECTED_IBM, IDS_CHECK_IBM_EXTENSION, IDS_CHECK_EXTENDED_PICTOGRAM,
    IDS_CHECK_DECIMAL_EXTENDED, IDS_CHECK_HEX_REFERENCE, IDS_CHECK_ACCESSKEY_TWICE,
    IDS_CHECK_ACCESSKEY_NOT_A_KEY, IDS_CHECK_MISSING_FILE, IDS_PAGE_BUDGET, IDS_CHECK_PANEL_TITLE,
    IDS_CHECK_COLUMN_LINE, IDS_CHECK_COLUMN_COLUMN, IDS_CHECK_COLUMN_FINDING, IDS_CHECK_NOTHING_FOUND,
    IDS_HANDSET_WITH_VERSION, IDS_HANDSET_COLOURS, IDS_HANDSET_GREYS, IDS_HANDSET_BLACK_AND_WHITE,
    IDS_EXTENDED_PICTOGRAMS, IDS_UNKNOWN_HANDSET, IDS_REPLACED_COUNT,
    IDP_RECOVERY_FOLDER_REFUSED, IDS_FOLDER_IS_A_LINK, IDS_FOLDER_OF_ANOTHER_USER, IDS_FOLDER_IS_NOT_A_FOLDER,
    IDS_FOLDER_CANNOT_BE_PRIVATE, IDP_UNFINISHED_SAVE_FOUND,
    IDS_SITE_ORPHAN_PAGE, IDS_SITE_LINK_OUT_OF_SITE, IDS_EXPORT_QUERY_DROPPED, IDS_EXPORT_UNDECODABLE_BYTES,
    IDS_SITE_SKIPPED_LINK_OUT, IDS_SITE_SKIPPED_LINK_NOWHERE, IDS_SITE_SKIPPED_NAME, IDS_SITE_SKIPPED_NOT_A_FILE,
    IDS_SITE_SKIPPED_UNREADABLE, IDS_SITE_SKIPPED_TOO_LARGE, IDS_EXPORT_NAME_TAKEN, IDS_EXPORT_NOT_WRITTEN,
    IDS_SITE_CHECK_SUMMARY, IDS_EXPORT_SUMMARY, IDS_FILE_ERROR_NOT_FOUND, IDS_FILE_ERROR_ACCESS_DENIED,
    IDS_FILE_ERROR_IN_USE, IDS_FILE_ERROR_DISK_FULL, IDS_FILE_ERROR_ENDED_EARLY, IDS_FILE_ERROR_OTHER,
    IDS_FILE_ERROR_EXISTS,
    IDS_EXPORT_REPORT_HEAD, IDS_EXPORT_AS_PICTURES, IDS_EXPORT_AS_EMOJI, IDS_EXPORT_REPORT_FINDINGS,
    IDS_EXPORT_REPORT_SKIPPED, IDS_EXPORT_REPORT_CANCELLED,
    IDS_SITE_CHECK_TITLE, IDS_SITE_CHECK_COLUMN_PAGE, IDS_SITE_CHECK_COLUMN_BUDGET, IDS_SITE_CHECK_COLUMN_FINDING,
    IDS_CHOOSE_SITE_TO_CHECK, IDS_CHOOSE_SITE_TO_EXPORT, IDS_CHOOSE_EXPORT_TARGET, IDP_EXPORT_NEEDS_FOLDERS,
    IDP_SITE_NOT_A_FOLDER, IDP_EXPORT_TARGET_NOT_EMPTY, IDP_EXPORT_TARGET_IN_SOURCE, IDP_EXPORT_TARGET_UNUSABLE,
    IDP_EXPORT_DONE, IDP_EXPORT_CANCELLED, IDS_SITE_PROGRESS, IDS_SITE_PROGRESS_STOPPING,
    IDS_SITE_CHECK_PROGRESS_TITLE, IDS_SITE_EXPORT_PROGRESS_TITLE, IDP_BROWSER_NOT_STARTED, IDS_SITE_PAGE_CLEAN,
    ID_FILE_CHECK_SITE, ID_FILE_EXPORT_SITE,
    IDS_PREVIEW_SETTING, IDS_RUN_PAGE_SCRIPTS, IDS_REFRESH_ON_PAUSE,
    IDS_HANDSET_VIEW, IDS_HANDSET, IDS_HANDSET_CUT_MARK, IDS_HANDSET_CAPTION,
    IDS_PAGE_CHECK_SETTING, IDS_PAGE_CHECK_SHOWN,
    AFX_IDS_APP_TITLE, AFX_IDS_IDLEMESSAGE,
    ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
    AFX_IDS_OPENFILE, AFX_IDS_SAVEFILE, AFX_IDS_ALLFILTER, AFX_IDS_UNTITLED,
    AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_TO_SAVE_DOC, AFX_IDP_ASK_TO_SAVE,
    AFX_IDP_FAILED_TO_CREATE_DOC, AFX_IDP_FILE_TOO_LARGE, AFX_IDP_FAILED_TO_START_PRINT,
    AFX_IDP_UNREG_DONE, AFX_IDP_FAILED_INVALID_FORMAT,
    AFX_IDP_FILE_GENERIC, AFX_IDP_FILE_NOT_FOUND, AFX_IDP_FILE_BAD_PATH,
    AFX_IDP_FILE_ACCESS_DENIED, AFX_IDP_FILE_HARD_IO, AFX_IDP_FILE_SHARING,
    AFX_IDP_FILE_DISKFULL, AFX_IDP_FILE_EOF,
};

}  // namespace velmora::res
