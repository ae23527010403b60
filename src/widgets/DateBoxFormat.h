#pragma once

namespace kv::widgets::DateBoxFormat {

inline constexpr auto DateFormat = "dd.MM.yyyy";
inline constexpr auto DateTimeFormat = "dd.MM.yyyy HH:mm";

// Every date box of the program shows its day as dd.MM.yyyy (04.01.2027, whatever the
// system's short date looks like); a date-time box shows dd.MM.yyyy HH:mm (and :ss when it
// shows seconds). Installed once on the application, it sets the format when a box is
// polished, before its first showing. Boxes without a day (a month picker) and time boxes
// keep theirs.
void install();

}  // namespace kv::widgets::DateBoxFormat
