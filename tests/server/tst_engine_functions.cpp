#include "core/Clock.h"
#include "server/engine/Database.h"
#include "server/engine/NocaseCollation.h"
#include "support/TempHome.h"
#include <QRandomGenerator>
#include <QtTest>
#include <sqlite3.h>

using kv::server::Database;

namespace {

// The client's folding of typed text before it reaches af_EngChange.
QString clientFold(QString text)
{
    // The two strings pair up by position and must stay equally long. Capital Ş becomes small þ
    // and small ş becomes capital Þ, so case is swapped for that letter but not for the others.
    const QString from = QString::fromUtf8("ŞşİıĞğ");
    const QString to = QString::fromUtf8("þÞÝýÐð");
    for (QChar& c : text)
        if (const qsizetype at = from.indexOf(c); at >= 0)
            c = to[at];
    return text;
}

// Reduces a comparison to -1, 0 or 1, because comparators agree when their signs do, whatever the
// size of the result.
int sign(int value) { return (value > 0) - (value < 0); }

// SQLite's own NOCASE: sqlite3_strnicmp over the shorter length, then the lengths.
int builtinNocase(const QByteArray& a, const QByteArray& b)
{
    // If the common part is equal, the shorter text sorts first: "ab" against "ABC" gives 0 here,
    // then 2 - 3, so -1.
    const int result = sqlite3_strnicmp(a.constData(), b.constData(), int(std::min(a.size(), b.size())));
    return sign(result != 0 ? result : int(a.size() - b.size()));
}

int ourNocase(const QByteArray& a, const QByteArray& b)
{
    // Lengths are passed in bytes, so the texts may contain NULs. The first argument is the
    // context pointer of SQLite's collation callback, which is null here.
    return sign(kv::server::nocaseCompare(nullptr, int(a.size()), a.constData(), int(b.size()), b.constData()));
}

}  // namespace

class TestEngineFunctions : public QObject {
    Q_OBJECT

private:
    // Declared before m_db so that it is destroyed after it, while the database file is no longer
    // open.
    std::unique_ptr<kv::test::TempHome> m_home;
    std::optional<Database> m_db;

    QVariant eval(const QString& expression, const QVariantMap& values = {})
    {
        // The expression becomes part of the SQL text, whereas values are bound by name and need
        // no quoting.
        return m_db->scalar("SELECT " + expression, values);
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<kv::test::TempHome>();
        m_db.emplace(Database::openFile(m_home->file("functions.db")));
    }

    void engChangeMakesTurkishAndFoldedLettersPlain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("capitals") << QString::fromUtf8("ŞİŞLİ ÇÖĞÜ") << "SISLI COGU";
        QTest::newRow("small") << QString::fromUtf8("şişli çöğüı") << "sisli cogui";
        // The swapped case of the client's folding is undone: þ gives S and Þ gives s.
        QTest::newRow("folded by the client") << QString::fromUtf8("þÝþLÝ Þý Ðð") << "SISLI si Gg";
        QTest::newRow("plain stays") << "ABC-123 x" << "ABC-123 x";
    }

    void engChangeMakesTurkishAndFoldedLettersPlain()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(eval("af_EngChange(:t, '')", {{"t", text}}).toString(), plain);
        QCOMPARE(eval("af_EngChange(:t)", {{"t", text}}).toString(), plain);
    }

    // A name typed in small Turkish letters finds the customer stored in capitals, with or
    // without Turkish letters, the way the lookup dialog compares.
    void typedTextFindsStoredNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("turkish capitals") << QString::fromUtf8("ŞİŞLİ OTO") << QString::fromUtf8("şişli") << true;
        QTest::newRow("plain capitals") << "SISLI OTO" << QString::fromUtf8("şişli") << true;
        QTest::newRow("typed capitals") << QString::fromUtf8("şişli oto") << QString::fromUtf8("ŞİŞ") << true;
        QTest::newRow("dotless") << QString::fromUtf8("KIRMIZI") << QString::fromUtf8("kırmızı") << true;
        QTest::newRow("other name") << "KADIKOY" << QString::fromUtf8("şişli") << false;
    }

    void typedTextFindsStoredNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        // "şişli" is folded to "ÞiÞli", which af_EngChange turns into "sisli". The stored "ŞİŞLİ
        // OTO" becomes "SISLI OTO", and LIKE ignores case, so they match.
        const QVariant match = eval("af_EngChange(:stored, '') LIKE af_EngChange(:pattern, '')",
                                    {{"stored", stored}, {"pattern", "%" + clientFold(typed) + "%"}});
        QCOMPARE(match.toBool(), found);
    }

    void likeFollowsSqlServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("case") << "Fren Balatası" << "%BALATASI" << true;
        QTest::newRow("turkish case") << QString::fromUtf8("çelik") << QString::fromUtf8("ÇELİK") << true;
        QTest::newRow("underscore") << "AB1" << "AB_" << true;
        QTest::newRow("underscore needs one") << "AB" << "AB_" << false;
        // Sets, ranges and negation in brackets are SQL Server syntax that SQLite's built-in LIKE
        // does not know. A bracket that is never closed stands for itself, and [_] is a literal
        // underscore.
        QTest::newRow("set") << "B12" << "[ABC]1%" << true;
        QTest::newRow("range") << "K7" << "K[0-9]" << true;
        QTest::newRow("negated set") << "K7" << "K[^0-9]" << false;
        QTest::newRow("unclosed bracket is a letter") << "[A" << "[A" << true;
        QTest::newRow("backtracking") << "aXbXc" << "%X%c" << true;
        QTest::newRow("no match") << "abc" << "%d%" << false;
        QTest::newRow("empty pattern") << "" << "" << true;
        QTest::newRow("small pattern, capital code") << "BSH-1987" << "bsh-19%" << true;
        QTest::newRow("literal underscore") << "A_B9" << "A[_]B%" << true;
        QTest::newRow("literal underscore only") << "AXB9" << "A[_]B%" << false;
        QTest::newRow("dotted capital") << QString::fromUtf8("İSTANBUL") << "is%" << true;
    }

    void likeFollowsSqlServer()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        // The range check after this runs for matching texts alone: a range may let through texts
        // that LIKE then rejects, but it must not exclude a match.
        QCOMPARE(eval(":t LIKE :p", {{"t", text}, {"p", pattern}}).toBool(), matches);
        // The range the adapter adds to "column LIKE :p" never leaves a match out.
        if (matches)
            QVERIFY(eval(":t >= kv_like_low(:p) AND :t < kv_like_high(:p)", {{"t", text}, {"p", pattern}}).toBool());
    }

    void likeTakesAnEscape()
    {
        // The escape character makes the % after it literal, so '100%' matches while '1000' does
        // not.
        QVERIFY(eval("'100%' LIKE '100!%' ESCAPE '!'").toBool());
        QVERIFY(!eval("'1000' LIKE '100!%' ESCAPE '!'").toBool());
    }

    void trNoCaseComparesLikeTheServer()
    {
        m_db->execScript("CREATE TABLE names (name TEXT COLLATE TRNOCASE)");
        for (const char* name : {"çam", "Cam", "DAL", "İNCE", "ılık", "Zeytin", "şal", "SAL"})
            m_db->exec("INSERT INTO names VALUES (?)", QVariantList{QString::fromUtf8(name)});
        // Case does not count, but Turkish letters are letters of their own: ç follows c, ı comes
        // before İ, and ş follows s.
        QCOMPARE(m_db->scalar("SELECT group_concat(name, ',') FROM (SELECT name FROM names ORDER BY name)").toString(),
                 QString::fromUtf8("Cam,çam,DAL,ılık,İNCE,SAL,şal,Zeytin"));
        // Trailing blanks are ignored and i pairs with İ, so "ince  " finds İNCE. ŞAL finds şal
        // but not SAL, and the client's þ and Ý count as ş and İ.
        QCOMPARE(m_db->scalar("SELECT count(*) FROM names WHERE name = :n", {{"n", QString::fromUtf8("ince  ")}}).toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM names WHERE name = 'ŞAL'").toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM names WHERE name = :n", {{"n", QString::fromUtf8("þAL")}}).toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM names WHERE name = :n", {{"n", QString::fromUtf8("ÝNCE")}}).toInt(), 1);
    }

    // The connection's NOCASE must order exactly as SQLite's own: indexes made by any other
    // connection are searched with it. Letters next to the folded range, bytes above 127, NULs
    // inside the text and long equal stretches are where a faster comparison could differ.
    void nocaseOrdersAsSqliteDoes()
    {
        // The lengths are given because a NUL would otherwise end the second literal at once. @
        // and [ are the neighbours of A and Z, and ` and { those of a and z.
        const QByteArray alphabet = QByteArray("aAzZ@[`{0.-", 11) + QByteArray("\0\xc3\xff\x80", 4);
        const QByteArray prefixes[] = {"", "120.01.00", "Z0000000000000", "bil-08-13018"};
        auto* random = QRandomGenerator::global();
        for (int i = 0; i < 200000; ++i) {
            // Both texts start from the same prefix, half of the time in different case, and then
            // get 0 to 11 random bytes each. Differences thus tend to come after a long equal
            // stretch, not at the first byte.
            QByteArray a = prefixes[random->bounded(4)], b = a;
            if (random->bounded(2))
                b = b.toUpper();
            for (QByteArray* text : {&a, &b})
                for (int n = random->bounded(12); n > 0; --n)
                    text->append(alphabet[random->bounded(int(alphabet.size()))]);
            // The pair is printed in hex because it may hold NULs and bytes that are not valid
            // text, and the random input could not be repeated without it.
            if (ourNocase(a, b) != builtinNocase(a, b))
                QFAIL(qPrintable(QStringLiteral("%1 / %2").arg(QString::fromLatin1(a.toHex()), QString::fromLatin1(b.toHex()))));
        }
        // The last pair differs after the NUL, where sqlite3_strnicmp stops, so the two count as
        // equal and ours has to agree.
        const QByteArray same[][2] = {{"", ""}, {"ABCDEFGHIJ", "abcdefghij"}, {QByteArray("ab\0x", 4), QByteArray("AB\0y", 4)}};
        for (const auto& pair : same)
            QCOMPARE(ourNocase(pair[0], pair[1]), builtinNocase(pair[0], pair[1]));
    }

    // An index written by a connection with SQLite's own NOCASE reads back whole and finds its
    // rows through ours.
    void nocaseIndexOfAnotherConnection()
    {
        const QString path = m_home->file("plain.db");
        sqlite3* plain = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &plain), SQLITE_OK);
        QString script = QStringLiteral("CREATE TABLE codes (code TEXT PRIMARY KEY COLLATE NOCASE);");
        // Odd numbers get "BIL" and even ones "bil", padded to ten digits. The index is in numeric
        // order only if case is ignored.
        for (int i = 0; i < 3000; ++i)
            script += QStringLiteral("INSERT INTO codes VALUES ('%1-%2');").arg(i % 2 ? "BIL" : "bil").arg(i, 10, 10, QChar('0'));
        QCOMPARE(sqlite3_exec(plain, script.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(plain);
        Database db = Database::openFile(path);
        // integrity_check walks the index with our collation and reports entries that are out of
        // order for it.
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(db.scalar("SELECT code FROM codes WHERE code = 'BIL-0000001234'").toString(), QStringLiteral("bil-0000001234"));
        // The codes 2991 to 2999 follow the bound, in either case, which makes 9.
        QCOMPARE(db.scalar("SELECT count(*) FROM codes WHERE code > 'bil-0000002990'").toInt(), 9);
    }

    void tsqlStringFunctions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("right") << "kv_right('resim.jpg', 3)" << QVariant("jpg");
        QTest::newRow("right longer") << "kv_right('ab', 5)" << QVariant("ab");
        // Ş takes two bytes in UTF-8, so a function that counted bytes would return it alone.
        QTest::newRow("left") << "kv_left('Şişli', 2)" << QVariant(QString::fromUtf8("Şi"));
        QTest::newRow("left null") << "kv_left(NULL, 2)" << QVariant();
        // As in SQL Server, blanks at the end do not count but those at the start do.
        QTest::newRow("len trailing blanks") << "len('abc  ')" << QVariant(3);
        QTest::newRow("len leading blanks") << "len('  abc')" << QVariant(5);
    }

    void tsqlStringFunctions()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, result);
        const QVariant value = eval(expression);
        // NULL and an empty text both turn into an empty string, so NULL is compared apart.
        QCOMPARE(value.isNull(), result.isNull());
        QCOMPARE(value.toString(), result.toString());
    }

    void getDateIsTheLocalTime()
    {
        const QString text = eval("getdate()").toString();
        const QDateTime now = QDateTime::fromString(text.left(19), "yyyy-MM-dd HH:mm:ss");
        QVERIFY2(now.isValid(), qPrintable(text));
        QVERIFY(qAbs(now.secsTo(kv::Clock::now())) <= 2);
    }
};

QTEST_GUILESS_MAIN(TestEngineFunctions)
#include "tst_engine_functions.moc"
