/*
 * Opens an .xlsx archive, either from a file (memory-mapped when possible, otherwise read whole)
 * or from bytes in memory. It finds the workbook part through the root relationships and collects
 * each sheet's name and id from it. The workbook's own relationships then turn those ids into
 * worksheet part paths and locate the shared strings, styles and theme parts. ReadSheet rereads
 * theme, styles and shared strings on every call and streams the chosen worksheet. Part sizes are
 * bounded by PartLimit, and CheckIntact runs after every read from a mapping.
 */
#include "exchange/reading/WorkbookReader.h"

#include "engine/bytes/MappedBytes.h"
#include "exchange/CellValueText.h"
#include "exchange/reading/SheetParts.h"
#include "exchange/reading/WorkbookStyles.h"
#include "exchange/reading/XmlStream.h"
#include "exchange/reading/ZipReader.h"

#include <QHash>

#include <cstring>

namespace tabrino {

namespace {

// One relationship kept by RelationshipsHandler: its type URI and its raw target, still relative
// to the folder of the part that owns the relationships.
struct Relationship {
    QString Type;
    QString Target;
};

// The folder of a part ("xl/" for "xl/workbook.xml").
QString FolderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    // A part at the archive's root has no slash, so its folder is empty and its targets resolve
    // from the root.
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship target resolved against the folder of its source part, with "." and ".."
// folded.
QString ResolvePart(const QString& folder, const QString& target) {
    // A leading slash makes the target absolute within the archive. Example: folder "xl/" with
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "/xl/styles.xml" gives
    // "xl/styles.xml", and "../a.xml" gives "a.xml"; a ".." above the root is dropped.
    const QString full = target.startsWith(u'/') ? target.mid(1) : folder + target;
    QStringList parts;
    for (const QString& piece : full.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == QLatin1StringView(".")) continue;
        if (piece == QLatin1StringView("..")) {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts.append(piece);
    }
    return parts.join(u'/');
}

// The relationships part of `part` ("xl/_rels/workbook.xml.rels" for "xl/workbook.xml").
QString RelationshipsOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    // With no slash, slash is -1, so the folder is empty and the whole name follows:
    // "workbook.xml" gives "_rels/workbook.xml.rels".
    return part.left(slash + 1) + QLatin1StringView("_rels/") + part.mid(slash + 1) +
           QLatin1StringView(".rels");
}

class RelationshipsHandler final : public XmlHandler {
public:
    QHash<QString, Relationship> ById;
    QList<Relationship> InOrder;
    void Start(std::string_view name, const char** a) override {
        if (name != "Relationship") return;
        const char* id = XmlAttribute(a, "Id");
        const char* type = XmlAttribute(a, "Type");
        const char* target = XmlAttribute(a, "Target");
        const char* mode = XmlAttribute(a, "TargetMode");
        // Relationships missing an Id, Type or Target are skipped, as are those pointing outside
        // the archive. A repeated Id keeps the last one in ById, while InOrder keeps both.
        if (!id || !type || !target || (mode && std::strcmp(mode, "External") == 0)) return;
        const Relationship r{QString::fromUtf8(type), QString::fromUtf8(target)};
        ById.insert(QString::fromUtf8(id), r);
        InOrder.append(r);
    }
    void End(std::string_view) override {}
};

class WorkbookHandler final : public XmlHandler {
public:
    QStringList Names;
    QStringList Ids;
    bool Date1904 = false;
    void Start(std::string_view name, const char** a) override {
        if (name == "sheet") {
            const char* n = XmlAttribute(a, "name");
            const char* id = XmlAttribute(a, "id"); // r:id
            // A sheet missing a name or id still gets an entry (an empty string), so Names and Ids
            // stay parallel by index.
            Names.append(QString::fromUtf8(n ? n : ""));
            Ids.append(QString::fromUtf8(id ? id : ""));
        } else if (name == "workbookPr") {
            const char* d = XmlAttribute(a, "date1904");
            // Only "1" and "true" switch on the 1904 date system; any other value, or no
            // attribute, leaves it off.
            Date1904 = d && (std::strcmp(d, "1") == 0 || std::strcmp(d, "true") == 0);
        }
    }
    void End(std::string_view) override {}
};

bool TypeIs(const QString& type, QLatin1StringView last) {
    // Compares only the last segment of the type URI, so "worksheet" matches any URI ending in
    // "/worksheet".
    return type.endsWith(u'/' + QString(last));
}

} // namespace

WorkbookReader::WorkbookReader(const QString& path) : File(path) {
    if (!File.open(QIODevice::ReadOnly))
        throw EExchangeError(QStringLiteral("%1 cannot be opened: %2").arg(path, File.errorString()));
    const qint64 size = File.size();
    // Mapped with a guard: a file cut short while it is read gives an error, not SIGBUS.
    Mapped = MappedBytes::Map(File.handle(), 0, size);
    if (Mapped) {
        // Open reads the archive directory and the workbook parts straight from the mapping, so
        // CheckIntact runs afterwards to catch bytes that read as zeros.
        Open(Mapped->Bytes().data(), size);
        CheckIntact();
        return;
    }
    // When mapping fails, the whole file is read into Bytes, a member that lives as long as the
    // reader and so outlives the pointer handed to Open.
    Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        throw EExchangeError(QStringLiteral("%1 cannot be read: %2").arg(path, File.errorString()));
    Open(Bytes.constData(), Bytes.size());
}

WorkbookReader::WorkbookReader(QByteArray bytes) : Bytes(std::move(bytes)) {
    Open(Bytes.constData(), Bytes.size());
}

WorkbookReader::~WorkbookReader() = default;

void WorkbookReader::CheckIntact() const {
    if (Mapped && Mapped->Damaged())
        throw EExchangeError(QStringLiteral("%1 was cut short while it was read").arg(File.fileName()));
}

void WorkbookReader::Open(const char* data, std::int64_t size) {
    Size = size;
    // Size must be set before PartLimit is called below, since the limit grows with it.
    Zip = std::make_unique<ZipReader>(data, size, InflateBudgetFor(size));

    // Used when the archive has no root relationships or none of type officeDocument; otherwise
    // the first such relationship wins, resolved from the archive's root.
    WorkbookPart = QStringLiteral("xl/workbook.xml");
    if (Zip->Has(QStringLiteral("_rels/.rels"))) {
        RelationshipsHandler root;
        ParseXml(Zip->ReadAll(QStringLiteral("_rels/.rels"), PartLimit()), QStringLiteral("_rels/.rels"), root);
        for (const Relationship& r : root.InOrder)
            if (TypeIs(r.Type, QLatin1StringView("officeDocument"))) {
                WorkbookPart = ResolvePart(QString(), r.Target);
                break;
            }
    }
    if (!Zip->Has(WorkbookPart))
        throw EExchangeError(QStringLiteral("the file is no workbook (it has no %1)").arg(WorkbookPart));

    WorkbookHandler book;
    ParseXml(Zip->ReadAll(WorkbookPart, PartLimit()), WorkbookPart, book);
    Date1904 = book.Date1904;

    RelationshipsHandler rels;
    const QString relsPart = RelationshipsOf(WorkbookPart);
    if (Zip->Has(relsPart)) ParseXml(Zip->ReadAll(relsPart, PartLimit()), relsPart, rels);
    const QString folder = FolderOf(WorkbookPart);
    for (const Relationship& r : rels.InOrder) {
        // For shared strings, styles and theme, the first relationship of each kind wins and later
        // ones are ignored.
        if (TypeIs(r.Type, QLatin1StringView("sharedStrings")) && SharedStringsPart.isEmpty())
            SharedStringsPart = ResolvePart(folder, r.Target);
        else if (TypeIs(r.Type, QLatin1StringView("styles")) && StylesPart.isEmpty())
            StylesPart = ResolvePart(folder, r.Target);
        else if (TypeIs(r.Type, QLatin1StringView("theme")) && ThemePart.isEmpty())
            ThemePart = ResolvePart(folder, r.Target);
    }
    // A sheet whose id has no relationship, or whose relationship is not a worksheet (a chart
    // sheet, for one), is dropped. Names and SheetParts therefore stay parallel, and an index
    // counts worksheets only.
    for (qsizetype i = 0; i < book.Names.size(); ++i) {
        const auto r = rels.ById.constFind(book.Ids[i]);
        if (r == rels.ById.cend() || !TypeIs(r->Type, QLatin1StringView("worksheet"))) continue;
        Names.append(book.Names[i]);
        SheetParts.append(ResolvePart(folder, r->Target));
    }
    if (Names.isEmpty()) throw EExchangeError(QStringLiteral("the workbook has no worksheet"));
}

std::int64_t WorkbookReader::PartLimit() const {
    // 32 MiB plus four times the archive's size: a 10 MiB file lets a part unpack to 72 MiB.
    return (32ll << 20) + 4 * Size;
}

ImportedTable WorkbookReader::ReadSheet(int index, StyleTable& styles) {
    if (index < 0 || index >= SheetParts.size())
        throw EExchangeError(QStringLiteral("the workbook has no worksheet %1").arg(index + 1));
    // Each call starts a fresh budget and rereads theme, styles and shared strings, so nothing
    // carries over between sheets.
    StoreBudget budget(Size);
    WorkbookStyles formats;
    // The theme must be read before the styles, because ReadStyles resolves theme colour
    // references against the theme held at that moment.
    if (!ThemePart.isEmpty() && Zip->Has(ThemePart)) formats.ReadTheme(Zip->ReadAll(ThemePart, PartLimit()));
    if (!StylesPart.isEmpty() && Zip->Has(StylesPart)) formats.ReadStyles(Zip->ReadAll(StylesPart, PartLimit()));
    SharedStrings strings;
    if (!SharedStringsPart.isEmpty() && Zip->Has(SharedStringsPart))
        strings.Read(*Zip, SharedStringsPart, budget);
    const CellValueText values(Date1904);
    const QString& part = SheetParts[index];
    if (!Zip->Has(part))
        throw EExchangeError(QStringLiteral("the worksheet %1 is missing (%2)").arg(Names[index], part));
    ImportedTable table = ReadWorksheet({*Zip, strings, formats, values, styles, budget}, part);
    // The worksheet may have been read from the mapping, so a file truncated meanwhile is reported
    // here instead of yielding zeroed data.
    CheckIntact();
    return table;
}

} // namespace tabrino
