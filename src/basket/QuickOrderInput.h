#pragma once
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kv::basket {

// One line of a quick order as the user gave it.
struct QuickOrderLine {
    int number = 0;    // place in the pasted text or the sheet, from 1
    QString text;      // the line as given
    QString code;
    int quantity = 0;  // whole and above 0 when problem is empty
    QString problem;   // why the line cannot be ordered, in Turkish; empty when it can
};

// Reading pasted lists and list files: a code and a quantity per line, separated by a tab,
// ";", "," or spaces (then the last number is the quantity); a first line naming its
// columns ("Stok Kodu", "Miktar", ...) is a header and says which column is which.
namespace QuickOrderInput {

// The largest basket quantity the server takes, as in the add-to-basket dialog.
inline constexpr int MaxQuantity = 1000000;
// "Miktar en fazla 1.000.000 olabilir"
QString tooLargeText();
inline constexpr int MaxCodeLength = 100;
inline constexpr qint64 MaxFileSize = 20 * 1024 * 1024;

// A quantity in Turkish number form: "12", "1.000" and "2,0" are whole numbers; fractions,
// zero, negative numbers and other text are refused, with the reason in problem.
std::optional<int> readQuantity(const QString& text, QString* problem);

// The lines of a pasted text; empty lines are left out (the numbers of the others stay).
std::vector<QuickOrderLine> fromText(const QString& text);

// A CSV / text file or the first sheet of an XLSX workbook as lines of text, the sheet's
// cells separated by tabs. Throws QuickOrderFileError with a Turkish message for a file that
// cannot be read or is neither.
QString fileText(const QString& fileName);

}  // namespace QuickOrderInput

class QuickOrderFileError : public std::runtime_error {
public:
    explicit QuickOrderFileError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace kv::basket
