/*
 * Finds the program's texts by number in one constant table that is fixed at compile time and held
 * in ascending id order. A binary search locates an entry; plain lookups return views straight
 * into the table, command strings are cut at their first line feed into prompt and tool tip, and
 * messages are copied into a new string with their numbered places filled in. An id the table
 * lacks comes out as empty text on all these paths instead of an error. Nothing here changes at
 * run time, so the calls depend on no set-up and on no order among themselves.
 */
#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <utility>

#include "res/resource.h"

namespace velmora::res {
namespace {

// One row of the table. The rows are written by hand in the order of the ids' numeric values,
// which need not be the order of their names, so a new text goes where its number falls and not
// simply at the end of a group.
struct StringEntry {
  unsigned id;
  // A view of a string literal, which lives as long as the program, so views handed out from here
  // never dangle. The length is counted up to the first NUL, so a text can't hold one in its
  // middle.
  std::string_view text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {IDR_MAINFRAME, "Velmora\n\nJspDoc\njsp File (*.jsp)\n.jsp\nOrvane.Document\nJspDocument"},
    {IDS_FONT_SETTING, "Font Setting"},
    {IDS_LOGFONT_HEIGHT, "LogFont Height"},
    {IDS_LOGFONT_WIDTH, "LogFont Width"},
    {IDS_LOGFONT_ESCAPEMENT, "LogFont Escapement"},
    {IDS_LOGFONT_ORIENTATION, "LogFont Orientation"},
    {IDS_LOGFONT_WEIGHT, "LogFont Weight"},
    {IDS_LOGFONT_ITALIC, "LogFont Italic"},
    {IDS_LOGFONT_UNDERLINE, "LogFont UnderLine"},
    {IDS_LOGFONT_STRIKEOUT, "LogFont StrikeOut"},
    {IDS_LOGFONT_CHARSET, "LogFont CharSet"},
    {IDS_LOGFONT_OUTPRECISION, "LogFont OutPrecision"},
    {IDS_LOGFONT_CLIPPRECISION, "LogFont ClipPrecision"},
    {IDS_LOGFONT_QUALITY, "LogFont Quality"},
    {IDS_LOGFONT_PITCHANDFAMILY, "LogFont PitchAndFamily"},
    {IDS_LOGFONT_FACENAME, "LogFont FaceName"},
    {IDS_SETTING, "Setting"},
    {IDS_USE_GIF_EMOJI, "Is Use I-mode Gif Character"},
    {IDS_EDITOR_SETTING, "Editor Setting"},
    {IDS_SHOW_LINE_NUMBERS, "Line Numbers"},
    {IDS_SYNTAX_COLOURING, "Syntax Colouring"},
    {IDS_WORD_WRAP, "Word Wrap"},
    {IDS_PREVIEW_SETTING, "Preview Setting"},
    {IDS_RUN_PAGE_SCRIPTS, "Run Page Scripts"},
    {IDS_PICTOGRAM_PALETTE, "Pictogram Palette"},
    {IDS_PALETTE_LEFT, "Left"},
    {IDS_PALETTE_TOP, "Top"},
    {IDS_PALETTE_WIDTH, "Width"},
    {IDS_PALETTE_HEIGHT, "Height"},
    {IDS_PALETTE_RAW_BYTES, "Insert Raw Bytes"},
    {IDS_HANDSET_VIEW, "Handset View"},
    {IDS_HANDSET, "Handset"},
    {IDS_PAGE_CHECK_SETTING, "Page Check"},
    {IDS_PAGE_CHECK_SHOWN, "Shown"},
    {IDS_REFRESH_ON_PAUSE, "Refresh When Typing Pauses"},

    // Messages of our own.
    {IDP_UNENCODABLE_CHAR,
     "%1 行目の文字 '%2' は Shift-JIS で保存できません。\n"
     "ﾌｧｲﾙは保存されませんでした。この文字を削除するか別の文字に置き換えてから、もう一度保存してください。"},
    {IDP_FILE_CHANGED_ON_DISK,
     "%1 は、ほかのﾌﾟﾛｸﾞﾗﾑで変更されています。\n上書きして保存しますか?"},
    {IDS_CARET_POSITION, "%1 行、%2 列"},
    {IDP_NOT_A_LINE_NUMBER, "行番号には 1 以上の数字を入力してください。"},
    {IDP_SAVE_KEPT_IN_TEMPORARY,
     "%1 は途中までしか書き換えられていない可能性があります。\n"
     "保存しようとした内容は、すべて %2 に残っています。"},
    {IDP_RECOVERY_FOUND,
     "前回の Velmora は、次のﾍﾟｰｼﾞの変更を保存しないまま終了しました。\n%1\n(控えの日時: %2)\n\n"
     "復元: 控えの内容をこのﾍﾟｰｼﾞに戻します。保存するまでﾌｧｲﾙはそのままです。\n"
     "新しいﾍﾟｰｼﾞで開く: 控えの内容を無題のﾍﾟｰｼﾞとして開きます。ﾌｧｲﾙはそのままです。\n"
     "破棄: 控えを削除します。\n"
     "後で: 何もしません。次の起動でもう一度たずねます。"},
    {IDP_RECOVERY_FOUND_UNTITLED,
     "前回の Velmora は、無題のﾍﾟｰｼﾞの内容を保存しないまま終了しました。\n(控えの日時: %1)\n\n"
     "復元: 控えの内容を無題のﾍﾟｰｼﾞとして開きます。\n"
     "破棄: 控えを削除します。\n"
     "後で: 何もしません。次の起動でもう一度たずねます。"},
    {IDP_RECOVERY_NOT_WRITTEN,
     "保存されていない変更の控えを %1 に書き込めません。\n"
     "ﾍﾟｰｼﾞを保存するまでは、Velmora が異常終了すると変更が失われます。"},
    {IDS_PALETTE_TITLE, "絵文字ﾊﾟﾚｯﾄ"},
    {IDS_PALETTE_SEARCH, "検索(&S):"},
    {IDS_PALETTE_RAW_BYTES_OPTION, "文字参照ではなくﾊﾞｲﾄ(F8 9F など)で挿入する(&B)"},
    {IDS_PALETTE_NO_MATCH, "該当する絵文字はありません。"},
    {IDS_PALETTE_SEARCH_HINT, "名前または番号"},
    {IDS_HELP_WINDOW_TITLE, "Velmora ﾍﾙﾌﾟ"},
    {IDS_HANDSET_CUT_MARK, "この先は表示されません"},
    {IDS_HANDSET_CAPTION, "%1  %2"},
    {IDS_CHECK_NOT_IN_VERSION, "%1 は %2 では使えません"},
    {IDS_CHECK_JPEG, "JPEG の画像は %1 では表示されません (GIF にしてください)"},
    {IDS_CHECK_OVER_BUDGET, "ﾍﾟｰｼﾞが上限を超えています (%1): ここから先は %2 では表示されません"},
    {IDS_CHECK_NEC_SPECIAL, "機種依存文字 %1 (NEC 特殊文字) は表示されない端末があります"},
    {IDS_CHECK_NEC_SELECTED_IBM, "機種依存文字 %1 (NEC 選定 IBM 拡張文字) は表示されない端末があります"},
    {IDS_CHECK_IBM_EXTENSION, "機種依存文字 %1 (IBM 拡張文字) は表示されない端末があります"},
    {IDS_CHECK_EXTENDED_PICTOGRAM, "拡張絵文字 %1 は %2 にはありません"},
    {IDS_CHECK_DECIMAL_EXTENDED, "拡張絵文字の 10 進参照 %1 はどの端末でも表示されません (ﾊﾞｲﾄで書いてください)"},
    {IDS_CHECK_HEX_REFERENCE, "16 進の絵文字参照 %1 は %2 では表示されません (iﾓｰﾄﾞ HTML 4.0 から)"},
    {IDS_CHECK_ACCESSKEY_TWICE, "accesskey=\"%1\" は %2 行目のﾘﾝｸでも使われています"},
    {IDS_CHECK_ACCESSKEY_NOT_A_KEY, "accesskey=\"%1\" は 1 つのｷｰ (0～9、*、#) ではありません"},
    {IDS_CHECK_MISSING_FILE, "ﾘﾝｸ先 %1 がありません"},
    {IDS_PAGE_BUDGET, "%1 / %2 KB"},
    {IDS_CHECK_PANEL_TITLE, "%1 で問題になる箇所:"},
    {IDS_CHECK_COLUMN_LINE, "行"},
    {IDS_CHECK_COLUMN_COLUMN, "列"},
    {IDS_CHECK_COLUMN_FINDING, "内容"},
    {IDS_CHECK_NOTHING_FOUND, "%1 で問題になる箇所は見つかりませんでした。"},
    {IDS_HANDSET_WITH_VERSION, "%1 (iﾓｰﾄﾞ HTML %2)"},
    {IDS_HANDSET_COLOURS, "%1 色"},
    {IDS_HANDSET_GREYS, "%1 階調のｸﾞﾚｰ"},
    {IDS_HANDSET_BLACK_AND_WHITE, "白黒"},
    {IDS_EXTENDED_PICTOGRAMS, "拡張絵文字"},
    {IDS_UNKNOWN_HANDSET, "端末 %1 はありません (--handsets で一覧を表示します)"},
    {IDS_SITE_ORPHAN_PAGE, "どのﾍﾟｰｼﾞからもﾘﾝｸされていません"},
    {IDS_SITE_LINK_OUT_OF_SITE, "ﾘﾝｸ先 %1 はｻｲﾄのﾌｫﾙﾀﾞの外です"},
    {IDS_EXPORT_QUERY_DROPPED, "ﾘﾝｸ %1 の問い合わせ %2 を外しました (書き出したﾍﾟｰｼﾞには渡せません)"},
    {IDS_EXPORT_UNDECODABLE_BYTES, "Shift-JIS の文字にならないﾊﾞｲﾄ %1 個を U+FFFD にしました"},
    {IDS_SITE_SKIPPED_LINK_OUT, "ｻｲﾄのﾌｫﾙﾀﾞの外を指すｼﾝﾎﾞﾘｯｸ ﾘﾝｸです。たどらずに飛ばしました"},
    {IDS_SITE_SKIPPED_LINK_NOWHERE, "行き先のないｼﾝﾎﾞﾘｯｸ ﾘﾝｸか、自分を含むﾌｫﾙﾀﾞへのﾘﾝｸです。飛ばしました"},
    {IDS_SITE_SKIPPED_NAME, "名前が Shift-JIS でも UTF-8 でもありません。飛ばしました"},
    {IDS_SITE_SKIPPED_NOT_A_FILE, "通常のﾌｧｲﾙではありません。飛ばしました"},
    {IDS_SITE_SKIPPED_UNREADABLE, "読み込めません (%1)。飛ばしました"},
    {IDS_SITE_SKIPPED_TOO_LARGE, "1,048,575 ﾊﾞｲﾄを超えるﾍﾟｰｼﾞです。飛ばしました"},
    {IDS_EXPORT_NAME_TAKEN, "書き出し先で %1 と同じ名前になるため、書き出しませんでした"},
    {IDS_EXPORT_NOT_WRITTEN, "書き出せません (%1)"},
    {IDS_SITE_CHECK_SUMMARY, "%1 ﾍﾟｰｼﾞ、指摘 %2 件 (%3 ﾍﾟｰｼﾞ)"},
    {IDS_EXPORT_SUMMARY,
     "%1 ﾍﾟｰｼﾞ、絵文字 %2 個を変換、JSP の部分 %3 個を削除、ﾘﾝｸ %4 個を書き換え、指摘 %5 件、飛ばしたもの %6 件"},
    {IDS_FILE_ERROR_NOT_FOUND, "見つかりません"},
    {IDS_FILE_ERROR_ACCESS_DENIED, "ｱｸｾｽが拒否されました"},
    {IDS_FILE_ERROR_IN_USE, "ほかのﾌﾟﾛｸﾞﾗﾑが使用中です"},
    {IDS_FILE_ERROR_DISK_FULL, "ﾃﾞｨｽｸがいっぱいです"},
    {IDS_FILE_ERROR_ENDED_EARLY, "読み込みの途中で終わりました"},
    {IDS_FILE_ERROR_OTHER, "読み書きに失敗しました"},
    {IDS_EXPORT_REPORT_HEAD,
     "Velmora によるｻｲﾄの書き出し\n元のﾌｫﾙﾀﾞ: %1\n書き出し先: %2\n点検した端末: %3\n絵文字: %4\n"},
    {IDS_EXPORT_AS_PICTURES, "画像 (%1)"},
    {IDS_EXPORT_AS_EMOJI, "Unicode の絵文字 (絵文字のないものは画像、%1)"},
    {IDS_EXPORT_REPORT_FINDINGS, "指摘"},
    {IDS_EXPORT_REPORT_SKIPPED, "飛ばしたもの"},
    {IDS_EXPORT_REPORT_CANCELLED, "書き出しを中止しました。書き出し先には、書き終えたﾌｧｲﾙだけがあります。"},
    {IDS_SITE_CHECK_TITLE, "ｻｲﾄの点検 - %1"},
    {IDS_SITE_CHECK_COLUMN_PAGE, "ﾍﾟｰｼﾞ"},
    {IDS_SITE_CHECK_COLUMN_BUDGET, "大きさ"},
    {IDS_SITE_CHECK_COLUMN_FINDING, "内容"},
    {IDS_CHOOSE_SITE_TO_CHECK, "点検するｻｲﾄのﾌｫﾙﾀﾞを選んでください"},
    {IDS_CHOOSE_SITE_TO_EXPORT, "書き出すｻｲﾄのﾌｫﾙﾀﾞを選んでください"},
    {IDS_CHOOSE_EXPORT_TARGET, "書き出し先のﾌｫﾙﾀﾞを選んでください (新しいﾌｫﾙﾀﾞか空のﾌｫﾙﾀﾞ)"},
    {IDP_EXPORT_NEEDS_FOLDERS, "書き出すｻｲﾄのﾌｫﾙﾀﾞと、書き出し先のﾌｫﾙﾀﾞを指定してください。"},
    {IDP_SITE_NOT_A_FOLDER, "%1 はﾌｫﾙﾀﾞではないか、読み込めません。"},
    {IDP_EXPORT_TARGET_NOT_EMPTY,
     "%1 は空のﾌｫﾙﾀﾞではありません。\n書き出し先には、新しいﾌｫﾙﾀﾞか空のﾌｫﾙﾀﾞを指定してください。"},
    {IDP_EXPORT_TARGET_IN_SOURCE,
     "%1 は書き出すｻｲﾄのﾌｫﾙﾀﾞの中にあります。\nｻｲﾄのﾌｫﾙﾀﾞには何も書き込みません。ほかのﾌｫﾙﾀﾞを指定してください。"},
    {IDP_EXPORT_TARGET_UNUSABLE, "%1 を作れないか、%1 に書き込めません。"},
    {IDP_EXPORT_DONE, "ｻｲﾄを %2 に書き出しました。\n%1\n詳しくは export-report.txt をご覧ください。\n\n書き出したｻｲﾄを Web ﾌﾞﾗｳｻﾞで開きますか?"},
    {IDP_EXPORT_CANCELLED, "書き出しを中止しました。%1 には、書き終えたﾌｧｲﾙだけがあります。\n%2"},
    {IDS_SITE_PROGRESS, "%1 / %2 ﾌｧｲﾙ"},
    {IDS_SITE_PROGRESS_STOPPING, "中止しています..."},
    {IDS_SITE_CHECK_PROGRESS_TITLE, "ｻｲﾄを点検しています"},
    {IDS_SITE_EXPORT_PROGRESS_TITLE, "ｻｲﾄを書き出しています"},
    {IDP_BROWSER_NOT_STARTED, "Web ﾌﾞﾗｳｻﾞを起動できませんでした。%1 を開いてください。"},
    {IDS_SITE_PAGE_CLEAN, "問題になる箇所はありません"},
    {IDS_FILE_ERROR_EXISTS, "同じ名前のﾌｧｲﾙがすでにあります"},
    {IDS_REPLACED_COUNT, "%1 件置換しました"},
    {IDP_RECOVERY_FOLDER_REFUSED,
     "保存されていない変更の控えを置く %1 は%2。\n"
     "安全に使えないため、Velmora はここに控えを書き込まず、ここにある控えも開きません。\n"
     "%1 を取り除けば、次の起動で Velmora が自分だけのﾌｫﾙﾀﾞを作ります。それまでは、Velmora が異常終了すると"
     "保存されていない変更は失われます。"},
    {IDS_FOLDER_IS_A_LINK, "ｼﾝﾎﾞﾘｯｸ ﾘﾝｸです"},
    {IDS_FOLDER_OF_ANOTHER_USER, "ほかのﾕｰｻﾞｰのﾌｫﾙﾀﾞです"},
    {IDS_FOLDER_IS_NOT_A_FOLDER, "ﾌｫﾙﾀﾞではありません"},
    {IDS_FOLDER_CANNOT_BE_PRIVATE, "ほかのﾕｰｻﾞｰが使えないように設定できません"},
    {IDP_UNFINISHED_SAVE_FOUND,
     "前回の Velmora は、次のﾍﾟｰｼﾞを保存している途中で終了しました。"
     "ﾌｧｲﾙには新しい内容と古い内容が混ざっている可能性があります。\n%1\n(保存を始めた日時: %2)\n\n"
     "完了: 保存しようとした内容をすべてﾌｧｲﾙに書き込み、保存を終えます。\n"
     "新しいﾍﾟｰｼﾞで開く: 保存しようとした内容を無題のﾍﾟｰｼﾞとして開きます。ﾌｧｲﾙはそのままです。\n"
     "後で: 何もしません。次の起動でもう一度たずねます。"},

    // The system's own commands.
    {ID_HELP_HTML, "ヘルプHTMLを表示\nへルプHTMLを表示"},
    {ID_VIEW_OPTION, "ｵﾌﾟｼｮﾝ設定ﾀﾞｲｱﾛｸﾞの 表示\nｵﾌﾟｼｮﾝ設定"},
    {ID_FIND_NEXT, "次の検索を実行する\n次の検索"},
    {ID_VIEW_LINE_NUMBERS, "行番号の 表示/非表示\n行番号の表示切り替え"},
    {ID_VIEW_SYNTAX_COLOURING, "ﾀｸﾞとJSPの色分けの 表示/非表示\n色分けの切り替え"},
    {ID_VIEW_WORD_WRAP, "ｳｨﾝﾄﾞｳの幅で折り返す/折り返さない\n折り返しの切り替え"},
    {ID_EDIT_GOTO_LINE, "指定した行へ移動\n行へ移動"},
    {ID_EDIT_REDO_UNDONE, "元に戻した動作をやり直す\nやり直し"},
    {ID_VIEW_PAGE_SCRIPTS, "ﾌﾟﾚﾋﾞｭｰでﾍﾟｰｼﾞの JavaScript を実行する/しない\nJavaScript の実行切り替え"},
    {ID_VIEW_PICTOGRAM_PALETTE, "絵文字ﾊﾟﾚｯﾄの 表示/非表示\n絵文字ﾊﾟﾚｯﾄ"},
    {ID_VIEW_HANDSET, "ﾌﾟﾚﾋﾞｭｰを端末の画面のとおりに表示する/しない\n端末表示の切り替え"},
    {ID_VIEW_PAGE_CHECK, "選んだ端末でﾍﾟｰｼﾞを点検し、見つかった箇所を一覧に 表示/非表示\nﾍﾟｰｼﾞの点検"},
    {ID_VIEW_HANDSET_FIRST + 0, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 1, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 2, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 3, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 4, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 5, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 6, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 7, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 8, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 9, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 10, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 11, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 12, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 13, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 14, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 15, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 16, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 17, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 18, "この端末の画面で表示する\n端末の選択"},
    {ID_VIEW_HANDSET_FIRST + 19, "この端末の画面で表示する\n端末の選択"},
    {ID_FILE_CHECK_SITE, "ﾌｫﾙﾀﾞのすべてのﾍﾟｰｼﾞを点検し、ﾘﾝｸ切れやどこからもﾘﾝｸされていないﾍﾟｰｼﾞも探す\nｻｲﾄの点検"},
    {ID_FILE_EXPORT_SITE, "ｻｲﾄを UTF-8 の静的なﾍﾟｰｼﾞとして新しいﾌｫﾙﾀﾞに書き出す\nｻｲﾄの書き出し"},
    {ID_VIEW_PREVIOUS_PAGE, "ﾌﾟﾚﾋﾞｭｰのﾘﾝｸで移る前のﾍﾟｰｼﾞに戻る\n前のﾍﾟｰｼﾞ"},
    {ID_VIEW_NEXT_PAGE, "前のﾍﾟｰｼﾞで戻ったﾍﾟｰｼﾞへ進む\n次のﾍﾟｰｼﾞ"},
    {ID_VIEW_REFRESH_ON_PAUSE, "入力が止まったらすぐにﾌﾟﾚﾋﾞｭｰを更新する/しない\n入力停止時の更新切り替え"},

    {AFX_IDS_APP_TITLE, "Velmora"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},

    // Framework commands: prompt, line feed, tool tip.
    {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    {ID_FILE_OPEN, "既存のﾌｧｲﾙを開く\n開く"},
    {ID_FILE_CLOSE, "作業中のﾌｧｲﾙを閉じる\n閉じる"},
    {ID_FILE_SAVE, "作業中のﾌｧｲﾙを上書きして保存\n保存"},
    {ID_FILE_SAVE_AS, "作業中のﾌｧｲﾙを新しい名前で保存\n名前をつけて保存"},
    {ID_FILE_PRINT, "作業中のﾌｧｲﾙを印刷\n印刷"},
    {ID_FILE_MRU_FILE1 + 0, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 1, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 2, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 3, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 4, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 5, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 6, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 7, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 8, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 9, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 10, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 11, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 12, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 13, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 14, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 15, "指定のﾌｧｲﾙを開く"},
    {ID_EDIT_CLEAR, "選択範囲を消去\n消去"},
    {ID_EDIT_CLEAR_ALL, "すべて消去\nすべて消去"},
    {ID_EDIT_COPY, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ"},
    {ID_EDIT_CUT, "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り"},
    {ID_EDIT_FIND, "指定した文字列の検索\n検索"},
    {ID_EDIT_PASTE, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"},
    {ID_EDIT_REPEAT, "直前に行った動作を繰り返す\n繰り返し"},
    {ID_EDIT_REPLACE, "指定した文字列を他の文字列で置換\n置換"},
    {ID_EDIT_SELECT_ALL, "ﾌｧｲﾙ内のすべてを選択\nすべて選択"},
    {ID_EDIT_UNDO, "直前に行った動作を元に戻す\n元に戻す"},
    {ID_EDIT_REDO, "直前に行った動作を繰り返す\n繰り返す"},
    {ID_WINDOW_SPLIT, "作業中のｳｨﾝﾄﾞｳを分割\n分割"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {ID_NEXT_PANE, "次のｳｨﾝﾄﾞｳに切り替える\n次のﾍﾟｲﾝ"},
    {ID_PREV_PANE, "前のｳｨﾝﾄﾞｳに切り替える\n前のﾍﾟｲﾝ"},
    {ID_FORMAT_FONT, "ﾌｫﾝﾄの 選択\n表示ﾌｫﾝﾄの選択"},

    // Status-bar indicators.
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "上書"},
    {ID_INDICATOR_REC, "記録"},
    {ID_INDICATOR_KANA, "ｶﾅ"},

    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの 表示/非表示\nﾂｰﾙ ﾊﾞｰの表示切り替え"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"},

    // Framework: file dialogs, untitled name and messages about documents.
    {AFX_IDS_OPENFILE, "開く"},
    {AFX_IDS_SAVEFILE, "名前を付けて保存"},
    {AFX_IDS_ALLFILTER, "すべてのﾌｧｲﾙ (*.*)"},
    {AFX_IDS_UNTITLED, "無題"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。"},
    {AFX_IDP_ASK_TO_SAVE, "%1 への変更を保存しますか?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。"},
    {AFX_IDP_FILE_TOO_LARGE, "ﾌｧｲﾙが大きすぎて開けません。"},
    {AFX_IDP_FAILED_TO_START_PRINT, "印刷ｼﾞｮﾌﾞを開始できませんでした。"},
    {AFX_IDP_UNREG_DONE,
     "ｼｽﾃﾑ ﾚｼﾞｽﾄﾘ ｴﾝﾄﾘは削除されています。また、INI ﾌｧｲﾙがある場合は、INI ﾌｧｲﾙも削除されました。"},
    {AFX_IDP_FAILED_INVALID_FORMAT, "予期しないﾌｧｲﾙ形式です。"},

    // Framework: file errors, the path for %1.
    {AFX_IDP_FILE_GENERIC, "%1 へのｱｸｾｽ中に予期しないｴﾗｰが発生しました。"},
    {AFX_IDP_FILE_NOT_FOUND, "%1 が見つかりませんでした。"},
    {AFX_IDP_FILE_BAD_PATH, "%1 のﾊﾟｽが正しくありません。"},
    {AFX_IDP_FILE_ACCESS_DENIED, "%1 へのｱｸｾｽは拒否されました。"},
    {AFX_IDP_FILE_HARD_IO, "%1 へのｱｸｾｽ中にﾊｰﾄﾞｳｪｱ I/O ｴﾗｰが発生しました。"},
    {AFX_IDP_FILE_SHARING, "%1 へのｱｸｾｽ中に共有違反が発生しました。"},
    {AFX_IDP_FILE_DISKFULL, "%1 へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。"},
    {AFX_IDP_FILE_EOF, "%1 へのｱｸｾｽ中にﾌｧｲﾙの終わりを越えて読み込もうとしました。"},
};

// Compares each row with the one before it. The comparison is >=, so two rows with the same id
// fail just as two rows in the wrong order do. It is constexpr because the static_assert below
// runs it during compilation.
constexpr bool IsSortedById() {
  // Starts at 1 because row 0 has no predecessor; ids 5, 7, 7 would pass at i = 1 and fail at i =
  // 2.
  for (std::size_t i = 1; i < std::size(kStrings); ++i)
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  return true;
}
// The binary search in FindEntry relies on this order: with a misplaced row it could miss ids that
// are in the table, and their texts would silently come out empty. Rows written as a base plus an
// offset, such as ID_VIEW_HANDSET_FIRST + 19, take part with their sums, so an id that falls
// inside such a run must not get a second row.
static_assert(IsSortedById(), "string table must be sorted by id, each id once");

// Binary search for the row with exactly this id, null when there is none. The pointer leads into
// the constant table, so it stays valid and nobody has to release it. LoadString and HasString
// both build on this.
const StringEntry* FindEntry(unsigned id) {
  const auto* end = std::end(kStrings);
  // Gives the first row whose id is not less than the one sought, which is the row itself only if
  // the id exists. The comparison takes a row on the left and a bare number on the right, so no
  // dummy StringEntry is needed for the search.
  const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                    [](const StringEntry& e, unsigned value) { return e.id < value; });
  // Two checks are needed. An id above the last row gives `end`, which must not be read, so that
  // test comes first; an id that falls in a gap gives the next higher row, which the equality test
  // rejects.
  return it != end && it->id == id ? it : nullptr;
}

// Cuts a command's text into prompt (first) and tool tip (second) without copying: both are views
// into the table. It is meant for command strings only, since a message of several lines would be
// cut at its first line feed just the same.
std::pair<std::string_view, std::string_view> SplitCommandString(unsigned command) {
  // An unknown command gives empty text here, which holds no line feed, so both fields come out
  // empty without a case of their own.
  const std::string_view text = LoadString(command);
  const std::size_t lineFeed = text.find('\n');
  // The text is all prompt when there is no line feed, as with the ID_FILE_MRU_FILE1 rows, which
  // have no tool tip.
  if (lineFeed == std::string_view::npos) return {text, {}};
  // The line feed belongs to neither field. Only the first one divides: "a\nb\nc" gives "a" and
  // "b\nc". If the line feed is the last character, the second substr starts at the end of the
  // text, which is allowed and gives an empty view.
  return {text.substr(0, lineFeed), text.substr(lineFeed + 1)};
}

}  // namespace

// The view covers the whole literal and stays valid for the life of the program, so callers may
// keep it.
std::string_view LoadString(unsigned id) {
  const StringEntry* entry = FindEntry(id);
  // The null check turns a missing id into an empty view, on which SplitCommandString and
  // FormatMessage rely: they use the result without asking whether the id was found.
  return entry ? entry->text : std::string_view{};
}

// Asks for the row and not for its text, so it would tell a row with an empty text from an id that
// has no row; the result of LoadString can't show that difference.
bool HasString(unsigned id) { return FindEntry(id) != nullptr; }

// The view ends before the line feed, but the characters behind it in memory go on with the tool
// tip. Pass it on with its length; its data() alone, read as a C string, would run into the second
// field.
std::string_view CommandPrompt(unsigned command) { return SplitCommandString(command).first; }

// Empty both for an unknown command and for one whose text has a prompt only. Each call looks the
// command up anew, so asking for prompt and tool tip costs two searches.
std::string_view CommandToolTip(unsigned command) { return SplitCommandString(command).second; }

// The braces matter: they select the initializer_list overload, which does the work. With a bare
// `argument` this function would call itself without end.
std::string FormatMessage(unsigned id, std::string_view argument) { return FormatMessage(id, {argument}); }

// Also only wraps its arguments for the list overload. The array behind the list lasts until that
// call returns, which is enough because the result is a string with its own copy of everything.
std::string FormatMessage(unsigned id, std::string_view first, std::string_view second) {
  return FormatMessage(id, {first, second});
}

// Places are matched by number and not by position, so a text may name them in any order or more
// than once: IDP_EXPORT_DONE has %2 before %1, and IDP_RECOVERY_FOLDER_REFUSED uses %1 twice.
// IDS_PAGE_BUDGET, "%1 / %2 KB", with "3" and "5" gives "3 / 5 KB". Arguments that no place names
// are ignored, and an unknown id gives an empty string.
std::string FormatMessage(unsigned id, std::initializer_list<std::string_view> arguments) {
  // One pass, so that a "%2" inside the first argument (a path, say) stays as it is. A place
  // with no argument for it is left out.
  const std::string_view pattern = LoadString(id);
  std::string text;
  // The 64 bytes are a guess at what the arguments add, to save reallocations. It is no limit:
  // longer arguments just make the string grow.
  text.reserve(pattern.size() + 64);
  // Walks bytes, not characters. That is sound for UTF-8, where the bytes of a multi-byte
  // character are all 0x80 or above and so can't be taken for '%' or a digit.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The length test comes before the look at the next byte, so a '%' at the very end is not read
    // past and is copied as it stands. So is a '%' before anything but 1 to 9: "%0" and "%%" stay
    // unchanged, as there is no escape for a percent sign.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      // Turns the digit into a position counted from 0: '1' gives 0, '9' gives 8. Only one digit
      // is read, so "%10" means the first argument followed by a "0".
      const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // An initializer_list has no index operator, hence the step through begin(). The size test
      // keeps it inside the list: with one argument, "%2" gives index 1, which is not below 1, and
      // nothing is added.
      if (index < arguments.size()) text += arguments.begin()[index];
      // Steps over the digit, and the loop's own increment then moves past it. It runs whether or
      // not an argument was there; otherwise a place left empty would still leave its digit in the
      // text.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace velmora::res
