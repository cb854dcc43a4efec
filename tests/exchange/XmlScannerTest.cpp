// The fast XML scanner against expat: the same events for what it reads, in pieces cut anywhere,
// and declining (never a different reading) for what it does not.
#include "ExchangeFixtures.h"
#include "XmlEventRecorder.h"

#include "exchange/TableFiles.h"
#include "exchange/reading/WorkbookReader.h"
#include "exchange/reading/XmlScanner.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabrino::test {
namespace {

std::string ExpatEvents(const QByteArray& xml) {
    XmlEventRecorder r;
    ParseXml(xml, QStringLiteral("test"), r);
    return r.Events;
}

TEST(XmlScanner, GivesExpatsEventsInPiecesOfAnySize) {
    const char* const documents[] = {
        // A worksheet with the attributes of its cells in any order, a self-closed cell, an
        // inline string and a formula.
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1" spans="1:3"><c t="s" s="2" r="B1"><v>0</v></c><c r="C1"/><c s='1' r='D1' t="inlineStr"><is><t>in line</t></is></c>
<c r="E1"><f>SUM(A1:B1)</f><v>3</v></c></row></sheetData></worksheet>)",
        // Prefixed names.
        R"(<x:worksheet xmlns:x="urn:x"><x:sheetData><x:row x:r="1"><x:c x:r="A1" x:t="b"><x:v>1</x:v></x:c></x:row></x:sheetData></x:worksheet>)",
        // Rich text runs and a phonetic run.
        R"(<sst><si><r><rPr><b/><sz val="11"/></rPr><t xml:space="preserve">one </t></r><r><t>rich</t></r><rPh sb="0" eb="1"><t>ph</t></rPh></si></sst>)",
        // Entities and character references in texts and attributes, non-ASCII text.
        "<a b=\"1 &lt; 2 &amp;&#65;&#x42;&quot;&apos;&gt;\">&lt;tag&gt; &amp; &#233;&#x1F600; Łódź 東 😀 ]] ] ></a>",
        // CDATA, line ends and white space in attribute values and tags.
        "<a><![CDATA[a<b & ]] c\r\nd]]>x\r\ny\rz\r</a>",
        "<a  b = \"x\r\ny\tz\nw\" c='&#10;&#13;'\n></a >",
        "<?xml version='1.0'?><a/>",
        "\n<a>\n</a>\n",
    };
    for (const char* document : documents) {
        const QByteArray xml(document);
        SCOPED_TRACE(document);
        const std::string expected = ExpatEvents(xml);
        for (const size_t piece : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(64), size_t(100), size_t(1 << 20)}) {
            XmlEventRecorder scanned;
            ASSERT_TRUE(ScanXml(xml, scanned, piece)) << "pieces of " << piece;
            EXPECT_EQ(scanned.Events, expected) << "pieces of " << piece;
        }
    }
}

TEST(XmlScanner, DeclinesWhatItDoesNotRead) {
    const char* const documents[] = {
        "<!DOCTYPE a><a/>",
        "<a><!-- a comment --></a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
        "\xEF\xBB\xBF<a/>",
        "<a><?pi x?></a>",
        "<\xC3\xA4/>",
        "<a>&nbsp;</a>",
        "<a b=\"1\" b=\"2\"/>",
        "<a></b>",
        "<a>]]></a>",
        "<a>\x01</a>",
        "<a/><b/>",
        "<a><b>",
        "<a>\xC3</a>",
        "<a>\xED\xA0\x80</a>",
        "<a>\xEF\xBF\xBE</a>",
        "<a b=1/>",
        "<a b=\"<\"/>",
        "<a b=\"1\"c=\"2\"/>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>&#X41;</a>",
        "x<a/>",
        "",
        "<?>", // found by the fuzzer: read before the declaration's start
        "<?xml?><a/>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        for (const size_t piece : {size_t(1), size_t(5), size_t(1 << 20)}) {
            XmlEventRecorder scanned;
            EXPECT_FALSE(ScanXml(QByteArray(document), scanned, piece)) << "pieces of " << piece;
        }
    }
}

class LargeSheet : public ::testing::Test {
protected:
    LocaleScope Locale{UsEnglish()};
    QTemporaryDir Dir;

    // Makes the two workbooks of make_large_sheet.py: the sheet's member is stored, several
    // megabytes, so that it is read in blocks on the second thread and cells are cut by the
    // blocks' ends; the second ends with a comment, which the scanner leaves to expat.
    void SetUp() override {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {Fixture("make_large_sheet.py"), Dir.path()});
        ASSERT_TRUE(python.waitForFinished(60000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }
    ImportedTable Read(const char* name) {
        WorkbookReader book(Dir.filePath(QString::fromLatin1(name)));
        return book.ReadSheet(0, Mgr::Doc().Cells.Styling());
    }
};

TEST_F(LargeSheet, ScannerAndExpatReadTheSameTable) {
    EngineScope engine;
    const ImportedTable fast = Read("plain.xlsx");
    const ImportedTable expat = Read("commented.xlsx");
    ASSERT_EQ(fast.Rows, 60000);
    ASSERT_EQ(fast.Columns, 6);
    ASSERT_EQ(expat.Rows, fast.Rows);
    ASSERT_EQ(expat.Columns, fast.Columns);
    for (int y = 0; y < fast.Rows; ++y)
        for (int x = 0; x < fast.Columns; ++x)
            ASSERT_EQ(fast.Lines[size_t(y)].Text(x), expat.Lines[size_t(y)].Text(x)) << y << ", " << x;
    const LineRef& line = fast.Lines[41999];
    EXPECT_EQ(line.Text(0), QStringLiteral("41999"));
    EXPECT_EQ(line.Text(1), QStringLiteral("shared 41999 <&>"));
    EXPECT_EQ(line.Text(2), QStringLiteral("inline 41999 \"quoted\" & Łódź"));
    EXPECT_EQ(line.Text(3), QStringLiteral("True"));
    EXPECT_EQ(line.Text(4), QStringLiteral("2.5"));
    EXPECT_EQ(line.Text(5), QStringLiteral("rich 41999"));
    EXPECT_TRUE(Mgr::Doc().Cells.Styling().Get(line.Style(1)).enb_fontbold);
    // A cell within a cell: the inner one counts.
    EXPECT_EQ(fast.Lines[7].Text(5), QStringLiteral("shared 7 <&>"));
}

} // namespace
} // namespace tabrino::test
