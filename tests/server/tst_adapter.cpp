/*
 * Checks how T-SQL text is turned into what SQLite can run, working on strings alone without
 * opening a database. Statements go through TsqlAdapter::translate, and the tests look at what
 * comes back: rewritten SQL, parameter names, or a procedure name with its arguments. Text that
 * cannot be translated has to raise a DbError, whose message is compared as well. Tables of
 * refused text stand beside tables of similar text that must pass, so both sides of a rule are
 * held. The tests share no state and can run in any order.
 */
#include "server/engine/TsqlAdapter.h"
#include "db/DbError.h"
#include <QtTest>

using kv::server::AdaptedStatement;
using kv::server::TsqlAdapter;

// QtTest pairs a slot with the one of the same name ending in _data: that one fills the table,
// then the slot runs once per row and QFETCH reads the columns by name. Names and types given to
// addColumn must match those in QFETCH.
class TestAdapter : public QObject {
    Q_OBJECT

private slots:
    // The comparison is on exact text, so blanks count. A clause that is cut out leaves the blanks
    // on both sides of it, which is why some expected strings hold two in a row.
    void translatesTsqlForms_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("sqlite");

        QTest::newRow("isnull") << "SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =0"
                                << "SELECT IFNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =0";
        QTest::newRow("isnull with blank") << "WHERE ( ISNULL (TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')"
                                           << "WHERE ( IFNULL (TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')";
        QTest::newRow("dbo table") << "SELECT SIPARIS_GECME FROM dbo.TB_CARIYETKI WHERE CARIKOD = :CARIKOD"
                                   << "SELECT SIPARIS_GECME FROM TB_CARIYETKI WHERE CARIKOD = :CARIKOD";
        QTest::newRow("dbo function") << "IMG,dbo.af_IskontoKisiti(STOK_KODU) as KISIT,"
                                      << "IMG,af_IskontoKisiti(STOK_KODU) as KISIT,";
        QTest::newRow("dbo column") << "dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM"
                                    << "TBLFATUIRS.GENELTOPLAM - TBLFATUIRS.KDV AS ARATOPLAM";
        // The schema prefix is dropped in its bracketed form too, and the remaining name changes
        // from brackets to double quotes.
        QTest::newRow("bracketed dbo") << "SELECT * FROM [dbo].[TB_SEPET]" << "SELECT * FROM \"TB_SEPET\"";
        QTest::newRow("nolock") << "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'"
                                << "SELECT STHAR_SIPNUM FROM TBLSTHAR  WHERE STHAR_FTIRSIP='3'";
        // The whole hint list is cut, ROWLOCK included, not just the NOLOCK word.
        QTest::newRow("nolock spaced") << "FROM A WITH ( NOLOCK , ROWLOCK ) JOIN B" << "FROM A  JOIN B";
        // WITH followed by a name opens a common table expression; only WITH before a
        // parenthesised hint may be removed.
        QTest::newRow("cte stays") << "WITH x AS (SELECT 1) SELECT * FROM x" << "WITH x AS (SELECT 1) SELECT * FROM x";
        // The parenthesis after the word tells the function from the join keyword. The "left join
        // stays" row holds the other side: LEFT JOIN and RIGHT OUTER JOIN keep their words.
        QTest::newRow("right") << "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"
                               << "SELECT UPPER(kv_right(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD";
        QTest::newRow("left") << "SELECT LEFT(a, 2)" << "SELECT kv_left(a, 2)";
        QTest::newRow("left join stays") << "FROM a LEFT JOIN b ON a.x = b.x RIGHT OUTER JOIN c"
                                         << "FROM a LEFT JOIN b ON a.x = b.x RIGHT OUTER JOIN c";
        // GETDATE passes through unchanged. SQLite has no built-in function of that name, so the
        // connection that runs the result must supply it, as it must kv_left and kv_right.
        QTest::newRow("getdate") << "update tb_siparis set onaylanmis='S',ONAY_TARIH =GETDATE() where siparis_no=:siparis_no"
                                 << "update tb_siparis set onaylanmis='S',ONAY_TARIH =GETDATE() where siparis_no=:siparis_no";
        QTest::newRow("cast bit") << "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL"
                                  << "select CAST((CASE WHEN IFNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL";
        // The N is dropped only as the prefix of a literal. The literal 'N' also contains N
        // followed by a quote, and there the letter is data and must stay.
        QTest::newRow("unicode literal") << "WHERE ad = N'Şişli' AND kod <> 'N'" << "WHERE ad = 'Şişli' AND kod <> 'N'";
        // A doubled closing bracket stands for one bracket in the name, so [a]]b] is the name a]b.
        QTest::newRow("bracket name") << "SELECT [Sipariş No], [a]]b] FROM t" << "SELECT \"Sipariş No\", \"a]b\" FROM t";
        // A column compared with a parameter gets a half-open range beside the LIKE. The LIKE
        // itself stays and still decides the match, so the range must never exclude a row that
        // LIKE would accept. The parameter now occurs three times under one name and still takes a
        // single value.
        QTest::newRow("like range") << "WHERE t.STOK_KODU LIKE :KOD AND x = 1"
                                    << "WHERE t.STOK_KODU LIKE :KOD AND t.STOK_KODU >= kv_like_low(:KOD)"
                                       " AND t.STOK_KODU < kv_like_high(:KOD) AND x = 1";
        // Forms that must not get the range. After NOT, an added AND would demand that the
        // non-matching rows lie inside the range, which changes the result. The others have a
        // literal pattern, an ESCAPE clause, or something other than a plain column before LIKE:
        // the END of a CASE, or a function call.
        QTest::newRow("like kept") << "WHERE a NOT LIKE :p OR NOT b LIKE :p OR c LIKE 'x%' OR d LIKE :p ESCAPE '!'"
                                      " OR CASE WHEN e = 1 THEN f END LIKE :p OR upper(g) LIKE :p"
                                   << "WHERE a NOT LIKE :p OR NOT b LIKE :p OR c LIKE 'x%' OR d LIKE :p ESCAPE '!'"
                                      " OR CASE WHEN e = 1 THEN f END LIKE :p OR upper(g) LIKE :p";
        // A deferred transaction in SQLite takes no lock until its first read or write.
        QTest::newRow("begin tran") << "BEGIN TRANSACTION" << "BEGIN DEFERRED";
        // SQLite knows the word TRANSACTION but not TRAN, so the short form has to go.
        QTest::newRow("commit tran") << "COMMIT TRAN" << "COMMIT";
        QTest::newRow("rollback") << "ROLLBACK" << "ROLLBACK";

        QTest::newRow("literal isnull") << "SELECT 'ISNULL(x,1)' AS t" << "SELECT 'ISNULL(x,1)' AS t";
        QTest::newRow("literal dbo") << "WHERE ACIKLAMA = 'dbo.TB_X' OR A = 'it''s dbo.y'"
                                     << "WHERE ACIKLAMA = 'dbo.TB_X' OR A = 'it''s dbo.y'";
        QTest::newRow("literal exec") << "SELECT 'EXEC ap_X' AS t" << "SELECT 'EXEC ap_X' AS t";
        // Dashes inside a literal start no comment, so the ISNULL after them is still translated;
        // the one after the real comment mark is left alone.
        QTest::newRow("literal dashes") << "SELECT '--' AS a, ISNULL(b,0) -- ISNULL(c)\nFROM t"
                                        << "SELECT '--' AS a, IFNULL(b,0) -- ISNULL(c)\nFROM t";
        QTest::newRow("literal nolock") << "WHERE x = 'WITH(NOLOCK)'" << "WHERE x = 'WITH(NOLOCK)'";
        QTest::newRow("literal colon") << "WHERE x = ':KOD'" << "WHERE x = ':KOD'";
        // A double-quoted "dbo" is a schema prefix like the bare word, while a quoted name that
        // merely looks like a function call is kept.
        QTest::newRow("quoted names") << "SELECT \"dbo\".x, \"ISNULL(\" FROM t" << "SELECT x, \"ISNULL(\" FROM t";
        QTest::newRow("block comment") << "/* dbo.x ISNULL( */ SELECT 1" << "/* dbo.x ISNULL( */ SELECT 1";
        // OUTPUT sits before VALUES, but SQLite wants RETURNING at the end of the statement, so
        // the column list moves there without its INSERTED prefix. The closing semicolon is gone
        // from the result.
        QTest::newRow("insert output") << "INSERT INTO dbo.tb_robot (d_kelime) OUTPUT INSERTED.inckeyno VALUES (:P0);"
                                       << "INSERT INTO tb_robot (d_kelime)  VALUES (:P0) RETURNING inckeyno";
        // With a SELECT as the source, the returned columns go behind its FROM, and the SELECT is
        // translated as usual.
        QTest::newRow("insert output two columns")
            << "INSERT INTO t (a) OUTPUT INSERTED.[id], INSERTED.a SELECT ISNULL(b, 0) FROM u"
            << "INSERT INTO t (a)  SELECT IFNULL(b, 0) FROM u RETURNING \"id\", a";
        QTest::newRow("output inside a literal") << "INSERT INTO t (a) VALUES ('OUTPUT INSERTED.x')"
                                                 << "INSERT INTO t (a) VALUES ('OUTPUT INSERTED.x')";
    }

    void translatesTsqlForms()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, sqlite);
        const AdaptedStatement adapted = TsqlAdapter::translate(tsql);
        QVERIFY(!adapted.isProcedureCall());
        QCOMPARE(adapted.sql, sqlite);
    }

    // SQL Server's TOP n in SQLite's words: a LIMIT at the end of the SELECT it belongs to.
    void writesTopAsLimit_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("sqlite");
        // The LIMIT goes behind ORDER BY but before the semicolon.
        QTest::newRow("top n") << "SELECT TOP 5 STOK_KODU FROM dbo.TB_STOKSABIT ORDER BY STOK_KODU;"
                               << "SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 5;";
        // The LIMIT must land before a trailing line comment; behind it, it would be part of the
        // comment and limit nothing.
        QTest::newRow("distinct, parenthesised parameter")
            << "select distinct top (:N) marka from t -- son" << "select distinct marka from t LIMIT (:N) -- son";
        QTest::newRow("subquery") << "SELECT a, (SELECT TOP 1 b FROM u WHERE u.a = t.a ORDER BY c DESC) AS b FROM t"
                                  << "SELECT a, (SELECT b FROM u WHERE u.a = t.a ORDER BY c DESC LIMIT 1) AS b FROM t";
        // Each count stays with its own SELECT: 10 goes inside the parentheses, 2 behind the outer
        // query.
        QTest::newRow("two levels") << "SELECT TOP 2 x FROM (SELECT TOP 10 x FROM t ORDER BY y) q"
                                    << "SELECT x FROM (SELECT x FROM t ORDER BY y LIMIT 10) q LIMIT 2";
        // SQLite allows LIMIT only after a whole UNION, so a limited member is wrapped in a
        // subquery of its own.
        QTest::newRow("union member") << "SELECT TOP 1 a FROM t UNION ALL SELECT b FROM u ORDER BY 1"
                                      << "SELECT * FROM (SELECT a FROM t LIMIT 1) UNION ALL SELECT b FROM u ORDER BY 1";
        // The last member needs the wrapping too: a bare LIMIT 3 at the end would cut the whole
        // union to three rows. ORDER BY stays outside because it sorts the union.
        QTest::newRow("last union member") << "SELECT a FROM t UNION SELECT TOP 3 b FROM u ORDER BY 1"
                                           << "SELECT a FROM t UNION SELECT * FROM (SELECT b FROM u LIMIT 3) ORDER BY 1";
        QTest::newRow("literal stays") << "SELECT 'TOP 5' AS t" << "SELECT 'TOP 5' AS t";
    }

    void writesTopAsLimit()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, sqlite);
        QCOMPARE(TsqlAdapter::translate(tsql).sql, sqlite);
    }

    // SQLite's own forms in a client statement are refused as SQL Server refuses them, so a
    // statement that would run only on the stand-in never reaches the client.
    void refusesSqliteOnlyForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The name is reported in the letter case of the statement, hence IFNULL but substr in the
        // rows below.
        const QString unknown = "'%1' is not a recognized built-in function name.";
        QTest::newRow("limit") << "SELECT a FROM t ORDER BY a LIMIT 1" << "Incorrect syntax near 'LIMIT'.";
        QTest::newRow("limit in a subquery") << "SELECT (SELECT b FROM u limit :N) FROM t" << "Incorrect syntax near 'limit'.";
        QTest::newRow("text concatenation") << "SELECT a || '-' || b FROM t" << "Incorrect syntax near '|'.";
        QTest::newRow("ifnull") << "SELECT IFNULL(a, 0) FROM t" << unknown.arg("IFNULL");
        QTest::newRow("substr") << "SELECT substr(a, 1, 2) FROM t" << unknown.arg("substr");
        QTest::newRow("group_concat") << "SELECT group_concat(a) FROM t" << unknown.arg("group_concat");
        QTest::newRow("top percent") << "SELECT TOP 10 PERCENT a FROM t"
                                     << "TOP ... PERCENT and TOP ... WITH TIES are not supported by the stand-in.";
        QTest::newRow("top without a count") << "SELECT TOP a FROM t" << "Incorrect syntax near 'a'.";
    }

    void refusesSqliteOnlyForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            TsqlAdapter::translate(text);
            // Reached only when translate returns without throwing.
            QFAIL("accepted");
        } catch (const kv::db::DbError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    void keepsSqlServerForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("names in literals and comments") << "SELECT 'a || b LIMIT 1', \"IFNULL\" FROM t -- LIMIT 1";
        // LIMIT counts as the keyword only as a whole, unqualified word.
        QTest::newRow("qualified name") << "SELECT t.LIMIT, KREDI_LIMIT FROM t";
        // A single bar is SQL Server's bitwise OR and has to pass, although two in a row are
        // refused.
        QTest::newRow("sql server functions") << "SELECT ISNULL(a, 0), SUBSTRING(b, 1, 2), LEN(c), a | b FROM t";
    }

    void keepsSqlServerForms()
    {
        QFETCH(QString, text);
        // There is nothing to compare: a DbError thrown here fails the row.
        TsqlAdapter::translate(text);
    }

    void listsParametersOutsideLiterals()
    {
        const AdaptedStatement adapted =
            TsqlAdapter::translate("SELECT ':X' FROM t WHERE a=:Kod AND b = :kod AND c=:SUBE -- :Y");
        // Names come without the colon, in order of first use. :kod repeats :Kod in another letter
        // case, so it adds no entry and the first spelling is kept.
        QCOMPARE(adapted.parameterNames, QStringList({"Kod", "SUBE"}));
    }

    void readsProcedureCalls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("arguments");  // ":NAME" for parameters, else the literal

        QTest::newRow("params") << "EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO" << "ap_GetMessage2"
                                << QStringList{":PLAKODU", ":CARIKOD", ":TERMINALNO"};
        QTest::newRow("none") << "EXEC ap_LoginKontrol" << "ap_LoginKontrol" << QStringList{};
        QTest::newRow("trailing blank") << "EXEC ap_SiparisDetayKalem :siparis_no " << "ap_SiparisDetayKalem"
                                        << QStringList{":siparis_no"};
        QTest::newRow("two lines") << "EXEC ap_SiparisKaydetDepo :CARIKOD,:TUMU,\n:SEVKTIPI ,  :NAKLIYE;"
                                   << "ap_SiparisKaydetDepo"
                                   << QStringList{":CARIKOD", ":TUMU", ":SEVKTIPI", ":NAKLIYE"};
        QTest::newRow("schema") << "  exec  dbo.ap_Marka" << "ap_Marka" << QStringList{};
        // Literals arrive decoded: the N prefix is gone and the doubled quote in it''s is a single
        // one.
        QTest::newRow("literals") << "EXECUTE [dbo].[ap_GetBannerNew] 'L', N'it''s', 12, -3, 1.5, NULL"
                                  << "ap_GetBannerNew" << QStringList{"L", "it's", "12", "-3", "1.5", "NULL"};
        // OUTPUT after an argument is accepted and does not become an argument of its own.
        QTest::newRow("output marker") << "EXEC ap_X :A, :B OUTPUT" << "ap_X" << QStringList{":A", ":B"};
    }

    void readsProcedureCalls()
    {
        QFETCH(QString, text);
        QFETCH(QString, procedure);
        QFETCH(QStringList, arguments);
        const AdaptedStatement call = TsqlAdapter::translate(text);
        QVERIFY(call.isProcedureCall());
        QCOMPARE(call.procedure, procedure);
        QStringList read;
        // Flattens an argument to one string so that a whole call compares as a list. A non-empty
        // parameter name wins; otherwise a null literal reads as NULL and other values as their
        // text, so 12 and '12' look alike here.
        for (const auto& argument : call.arguments)
            read << (!argument.parameter.isEmpty() ? ":" + argument.parameter
                                                   : argument.literal.isNull() ? "NULL" : argument.literal.toString());
        QCOMPARE(read, arguments);
    }

    // A known procedure's name first in the batch is a call without EXEC, as SQL Server takes it.
    void readsCallsWithoutExec_data()
    {
        // An empty procedure name in a row means that the text must come back as an ordinary
        // statement.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("known procedure") << "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH" << "ap_AramaSorgulama";
        // The call is recognised whatever its letter case, but the procedure name is reported as
        // it was typed.
        QTest::newRow("any letter case") << "AP_ARAMASORGULAMA :A" << "AP_ARAMASORGULAMA";
        QTest::newRow("unknown name") << "ap_Yok :A" << "";
        QTest::newRow("statement") << "SELECT :A" << "";
    }
    void readsCallsWithoutExec()
    {
        QFETCH(QString, text);
        QFETCH(QString, procedure);
        // Only this predicate makes a bare first word a call; "ap_Yok" fails it and is treated as
        // a statement.
        const auto known = [](const QString& name) { return name.compare("ap_AramaSorgulama", Qt::CaseInsensitive) == 0; };
        const AdaptedStatement call = TsqlAdapter::translate(text, known);
        QCOMPARE(call.procedure, procedure);
        QCOMPARE(call.isProcedureCall(), !procedure.isEmpty());
    }

    void refusesMalformedCalls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no name") << "EXEC";
        QTest::newRow("missing comma") << "EXEC ap_X :A :B";
        QTest::newRow("expression") << "EXEC ap_X :A + 1";
        // A semicolon may end a call, as in the "two lines" row above, but nothing may follow it.
        QTest::newRow("second statement") << "EXEC ap_X :A; DELETE FROM t";
        QTest::newRow("output of no column") << "INSERT INTO t (a) OUTPUT VALUES (1)";
        // RETURNING needs named columns here, so the star form is refused along with an OUTPUT
        // that names nothing.
        QTest::newRow("output of everything") << "INSERT INTO t (a) OUTPUT INSERTED.* VALUES (1)";
    }

    void refusesMalformedCalls()
    {
        QFETCH(QString, text);
        try {
            TsqlAdapter::translate(text);
            QFAIL("accepted");
        } catch (const kv::db::DbError& error) {
            // Only the start is compared, since the rest of the message depends on the row.
            QVERIFY2(error.message().startsWith("Incorrect syntax near"), qPrintable(error.message()));
        }
    }

    void refusesUnterminatedQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString unclosed = "Unclosed quotation mark after the character string '%1'.";
        QTest::newRow("bracket name") << "SELECT [abc" << unclosed.arg("abc");
        QTest::newRow("quoted name") << "SELECT \"abc" << unclosed.arg("abc");
        QTest::newRow("literal") << "SELECT 'abc" << unclosed.arg("abc");
        // The last two quotes are a quote within the text, not its end. The message shows the raw
        // text, so they stay doubled.
        QTest::newRow("literal ending in a doubled quote") << "SELECT 'it''" << unclosed.arg("it''");
        QTest::newRow("national literal") << "SELECT N'abc" << unclosed.arg("abc");
        QTest::newRow("procedure argument") << "EXEC ap_X 'unterminated" << unclosed.arg("unterminated");
        QTest::newRow("bracketed procedure") << "EXEC [ap_X" << unclosed.arg("ap_X");
        QTest::newRow("bracket ending in a doubled close") << "SELECT [a]]" << unclosed.arg("a]]");
        QTest::newRow("block comment") << "SELECT 1 /* note" << QString("Missing end comment mark '*/'.");
    }

    void refusesUnterminatedQuotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            TsqlAdapter::translate(text);
            QFAIL("accepted");
        } catch (const kv::db::DbError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    void keepsClosedQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty literal") << "SELECT ''";
        QTest::newRow("quote inside") << "SELECT 'it''s'";
        // Four quotes are an opening one, a doubled one and a closing one: a literal that holds a
        // single quote.
        QTest::newRow("only a quote") << "SELECT ''''";
        QTest::newRow("bracket with close inside") << "SELECT [a]]b]";
        QTest::newRow("procedure literal") << "EXEC ap_X 'done'";
        QTest::newRow("line comment at the end") << "SELECT 1 -- note";
    }

    void keepsClosedQuotes()
    {
        QFETCH(QString, text);
        TsqlAdapter::translate(text);
    }

    void cachesByText()
    {
        TsqlAdapter adapter;
        const AdaptedStatement& first = adapter.adapt("SELECT ISNULL(a, 0) FROM t");
        const AdaptedStatement& again = adapter.adapt("SELECT ISNULL(a, 0) FROM t");
        // Comparing addresses shows that the second call returned the stored entry rather than an
        // equal copy. The first reference is still used after the second call, so entries must
        // stay where they are.
        QCOMPARE(&first, &again);
        QCOMPARE(again.sql, QString("SELECT IFNULL(a, 0) FROM t"));
    }
};

// Runs with a core application only, as no test needs a window system. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestAdapter)
#include "tst_adapter.moc"
