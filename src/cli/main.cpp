// tabrino-cli: the document engine without a window, for scripts, tests and benchmarks.
#include "engine/Mgr.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

const char* const kUsage =
    "Usage: tabrino-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  --version         print the program name and version\n"
    "  --help            print this help\n"
    "  new               create an empty document in memory and describe it\n";

int PrintNewDocument(QTextStream& out) {
    tabrino::EngineScope engine;
    tabrino::Mgr::ClearDataBase();
    const tabrino::TPoint size = tabrino::Mgr::ArraySize();
    const tabrino::TSheetSettings& sheet = tabrino::Mgr::GridSettings().Sheet;
    out << "columns: " << size.X << '\n'
        << "lines: " << size.Y << '\n'
        << "visible columns: " << sheet.Colons << '\n'
        << "visible lines: " << sheet.Lines << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    const QString& command = args.first();
    if (command == QLatin1String("--version")) {
        out << TABRINO_PRODUCT_NAME << ' ' << TABRINO_VERSION_TEXT << '\n';
        return 0;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << kUsage;
        return 0;
    }
    if (command == QLatin1String("new") && args.size() == 1) return PrintNewDocument(out);
    err << "tabrino-cli: unknown command '" << command << "'\n\n" << kUsage;
    return 2;
}
