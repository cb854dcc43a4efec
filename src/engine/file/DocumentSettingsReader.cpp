// The header keys of the document's settings: colours, grid settings, the picture background
// and the column titles.
#include "engine/grid/ColorText.h"
#include "engine/file/DocumentFile.h"
#include "engine/file/DocumentReader.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"

#include <map>
#include <new>

namespace tabrino {

using namespace docfile;

namespace {

constexpr qsizetype Rest = std::numeric_limits<int>::max();

// For every marker number k from 0 to `last` that occurs, the position (from 1) of the first
// occurrence of k followed by "<|=" in `r`. One pass over the markers of `r`: the cost follows the
// line, not the number of columns.
std::map<qint64, qsizetype> FirstMarkers(const QString& r, int last) {
    std::map<qint64, qsizetype> first;
    qsizetype at = 0;
    while ((at = r.indexOf(QStringView(TitleMarker), at)) >= 0) {
        qsizetype digits = 0;
        while (digits < 10 && at - digits - 1 >= 0 && r[at - digits - 1] >= u'0' &&
               r[at - digits - 1] <= u'9')
            ++digits;
        for (qsizetype n = 1; n <= digits; ++n) {
            const qsizetype start = at - n;
            if (n > 1 && r[start] == u'0') continue; // not the decimal text of a number
            const qint64 k = QStringView(r).mid(start, n).toLongLong();
            if (k <= last) first.try_emplace(k, start + 1);
        }
        at += 3;
    }
    return first;
}

} // namespace

void DocumentReader::ReadColors(const QString& line) {
    TColorSettings& c = Mgr::GridSettings().Colors;
    TColor* targets[] = {&c.Text,       &c.InfoText, &c.Lines,   &c.TopBox,
                         &c.BackGround, &c.LineHigh, &c.CellHigh};
    QString s = line;
    s.remove(u' ');
    s = Copy(s, Pos(u":", s) + 1, Rest);
    for (TColor* target : targets) {
        const qsizetype open = Pos(u"[", s);
        const qsizetype close = Pos(u"]", s);
        const QString value = Copy(s, open + 1, close - open - 1);
        *target = value.isEmpty() ? 0 : StringToColor(value).value_or(0);
        if (value.isEmpty()) break;
        s = Copy(s, close + 1, Rest);
    }
}

void DocumentReader::ReadGridSettings(const QString& line) {
    Document& d = Mgr::Doc();
    TGridSettings& g = d.GridSettings;
    QString s = Copy(line, Pos(u":", line) + 2, Rest);
    for (int i = 0; i < 7; ++i) {
        const qsizetype comma = Pos(u",", s);
        const QString value = comma > 0 ? Copy(s, 1, comma - 1) : s;
        s = comma > 0 ? Copy(s, comma + 1, Rest) : QString();
        switch (i) {
        case 0:
            g.Font.InfoTextBold = ReadBoolText(value);
            break;
        case 1:
            g.Font.FontName = value;
            break;
        case 2:
            g.Sheet.EnableTopInfoBox = ReadBoolText(value);
            break;
        case 3:
            g.Sheet.EnableNumberBoxLines = ReadBoolText(value);
            break;
        case 4:
            d.CellHoverHighlight = ReadBoolText(value);
            break;
        case 5:
            d.LineHighlight = ReadBoolText(value);
            break;
        default:
            if (const auto opacity = ReadInteger(value)) d.HoverOpacity = *opacity;
            break;
        }
    }
}

void DocumentReader::ReadImageSettings(const QString& line) {
    Document& d = Mgr::Doc();
    const qsizetype enb = Pos(u"ENB:", line);
    const qsizetype pth = Pos(u"PTH:", line);
    d.PicturePath = Copy(line, pth + 4, Rest);
    d.PictureEnabled = ReadBoolText(Copy(line, enb + 4, pth - enb - 4));
    Mgr::Hooks().LoadBackGroundImage();
}

void DocumentReader::ReadTopBox(const QString& line) {
    try {
        Mgr::ClearDataBase();
    } catch (const std::bad_alloc&) {
        Mgr::cbdialog(OBJECTDATA(8), DIALOGS(81), ctError, Buttons(mbClose));
    }
    SparseList<QString>& titles = Mgr::Doc().ColumnTitles;
    const int columns = int(std::min<qsizetype>(Mgr::ArraySize().X, titles.size()));
    const QString r = Copy(line, 9, Rest);
    const std::map<qint64, qsizetype> first = FirstMarkers(r, columns);
    const auto at = [&](qint64 k) -> qsizetype {
        const auto it = first.find(k);
        return it == first.end() ? 0 : it->second;
    };
    // Title j is the text between the ends of markers j and j + 1; without either it is empty,
    // so only the columns next to a marker that occurs need looking at.
    qint64 done = -1;
    for (const auto& [k, position] : first) {
        (void)position;
        for (qint64 j = std::max(k - 1, done + 1); j <= k && j < columns; ++j) {
            const qsizetype from = at(j);
            const qsizetype length = QString::number(j).size() + 3;
            titles.Set(j, Copy(r, from + length, at(j + 1) - from - length));
            done = j;
        }
    }
}

} // namespace tabrino
