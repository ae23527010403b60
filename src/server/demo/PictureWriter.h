#pragma once
#include "server/demo/DemoModel.h"
#include <QByteArray>
#include <QImage>
#include <vector>

struct sqlite3;

namespace kv::server::demo {

// Writes product pictures into TBLEVRAK: a drawing of the part with its code, drawn the
// same for the same code, as JPG; a few products also get a PNG and a BMP view.
class PictureWriter {
public:
    explicit PictureWriter(sqlite3* handle);

    // Pictures for every product of the given stride; every tenth of those gets three.
    void write(const std::vector<DemoProduct>& products, int stride);

    static QImage drawing(const std::string& code, int view);
    static QByteArray encoded(const QImage& image, const char* format);

private:
    sqlite3* m_handle;
};

}  // namespace kv::server::demo
