// Writes the import wizard's sample workbooks into a folder (run by the build).
#include "admin/SampleWorkbooks.h"
#include "data/Database.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace hotel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: make_sample_workbooks FOLDER\n");
        return 2;
    }
    const QDir out(app.arguments().at(1));
    // The captions come from a fresh database's seed rows, so the samples map without any change.
    QTemporaryDir work;
    DataSource source;
    source.filePath = work.filePath(QStringLiteral("seed.db"));
    Database db(source);
    QString error;
    if (!work.isValid() || !db.open(&error, Database::OpenMode::Create)) {
        std::fprintf(stderr, "make_sample_workbooks: %s\n", qUtf8Printable(error));
        return 1;
    }
    if (const Result created = createSchema(db); !created) {
        std::fprintf(stderr, "make_sample_workbooks: %s\n", qUtf8Printable(created.detail.isEmpty() ? created.message : created.detail));
        return 1;
    }
    for (const QString &table : {QStringLiteral("t_employee"), QStringLiteral("t_KFinfo")}) {
        if (const Result written = writeSampleWorkbook(db, table, out.filePath(sampleWorkbookName(table))); !written) {
            std::fprintf(stderr, "make_sample_workbooks: %s\n", qUtf8Printable(written.message));
            return 1;
        }
    }
    return 0;
}
