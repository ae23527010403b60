#pragma once
#include "reports/ReportDocument.h"

#include <QByteArray>
#include <QString>

namespace kv::reports {

// A prepared report: the laid-out pages of a printout kept in a file, to be shown, printed or
// exported again later without its data. The file holds texts, boxes, fonts and pictures
// only; nothing in it is run or looked up. Reading checks every value and refuses a file that
// is not one (ReportError).
namespace PreparedReport {

inline constexpr auto FileFilter = "Hazır Rapor  (*.kvr)|*.kvr";
inline constexpr auto Suffix = "kvr";

QByteArray toBytes(const ReportDocument& document);
ReportDocument fromBytes(const QByteArray& bytes);

// Throw ReportError naming the file when it cannot be written or read.
void save(const ReportDocument& document, const QString& path);
ReportDocument load(const QString& path);

}  // namespace PreparedReport
}  // namespace kv::reports
