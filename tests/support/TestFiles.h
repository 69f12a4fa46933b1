#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace hotel::test {

// Writes a file of the test's own, replacing one there; false when it cannot be written.
inline bool writeFile(const QString &path, const QByteArray &bytes = {})
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace hotel::test
