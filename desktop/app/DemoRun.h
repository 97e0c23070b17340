// A scripted run for the documentation's screenshots, driven by environment variables:
//   DORVANTA_DEMO_QUERY=<text>  once the main window shows and the engine has loaded (at most
//                               30 s), the text goes into the search box and is searched as
//                               Enter would;
//   DORVANTA_DEMO_PASTE=<file>  then the workbench opens, the file's text (UTF-8, TAB between
//                               cells, a line per row) goes to the clipboard and is pasted at
//                               row 1, column 1 as Ctrl+V would, and the large view is shown;
//   DORVANTA_DEMO_ASSIGN=1      then, once the engine has loaded, "우편번호 부여" runs over the
//                               pasted list and its result panel shows;
//   DORVANTA_DEMO_FAILURES=<file> then the failure tab shows and "주소정제" runs over it; the
//                               first line of the file (UTF-8) is typed into failure row 1's
//                               주소1 editor and Enter pressed, so the candidate list opens;
//   DORVANTA_DEMO_LAPTOP=1      the window is fitted to the screen less a 40-pixel task bar at
//                               the top left, and takes the whole width once the workbench is
//                               open (as maximised);
//   DORVANTA_DEMO_SAVE=1        then "파일저장" opens its dialog, and the screenshot is the whole
//                               screen while the dialog shows;
//   DORVANTA_DEMO_BULK=<file>   instead, once the engine has loaded, the bulk window opens the
//                               "|" list <file> (a heading line, then 원본우편번호, 주소1, 주소2,
//                               수취인, 전화1, 전화2), maps the six items, runs into a temporary
//                               folder, and the screenshot shows the set-up beside the result
//                               panel;
//   DORVANTA_SCREENSHOT=<file>  after that, the main window is saved as PNG to <file> and the
//                               program quits (exit 0 when the file was written, 1 otherwise).
// Without them nothing changes. A demo ignores the window sizes kept in the settings file.
#pragma once

class Notifier;
class TfrmMain;

// Schedules the run on the event loop when any of the variables is set.
void ScheduleDemoRun(TfrmMain *window, Notifier &notifier);
