// The photo field hands the image window the photo and acts on the file name it gives back.
#include "support/MessageRecorder.h"
#include "support/TestFiles.h"
#include "ui/PhotoField.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace hotel {
namespace {

// Each case gives the field a fresh JPEG, opens the viewer by double-clicking the picture, and
// checks that the viewer receives the stored bytes and the bare name "face.jpg", then checks what
// the field keeps from the viewer's answer.
TEST(PhotoFieldTest, TheImageWindowsAnswerDecides)
{
    QTemporaryDir dir;
    const QString face = dir.filePath(QStringLiteral("face.jpg"));
    // The upper-case extension shows that a BMP chosen in the viewer is accepted whatever the
    // letter case of its extension.
    const QString other = dir.filePath(QStringLiteral("other.BMP"));
    QImage image(12, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(face, "JPEG"));
    ASSERT_TRUE(image.save(other, "BMP"));

    struct Case {
        const char *name;
        std::optional<QString> answer;
        QString fileName; // kept afterwards
    };
    // No answer means cancelled and keeps the first photo; an empty name clears name, bytes and
    // picture; a full path such as other comes back as just "other.BMP".
    const Case cases[] = {
        {"cancelled", std::nullopt, QStringLiteral("face.jpg")},
        {"the same file", QStringLiteral("face.jpg"), QStringLiteral("face.jpg")},
        {"another file", other, QStringLiteral("other.BMP")},
        {"no picture", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new field per case stops one case's result from leaking into the next.
        PhotoField field(QSize(40, 50));
        ASSERT_TRUE(field.takeFile(face));
        QByteArray shown;
        field.setViewer([&](QWidget *, const QByteArray &photo, const QString &fileName) {
            shown = photo;
            EXPECT_EQ(fileName, QStringLiteral("face.jpg"));
            return c.answer;
        });
        QTest::mouseDClick(field.picture(), Qt::LeftButton);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(field.fileName(), c.fileName);
        // Bytes and the shown pixmap are empty exactly when the expected name is empty.
        EXPECT_EQ(field.bytes().isEmpty(), c.fileName.isEmpty());
        EXPECT_EQ(field.picture()->pixmap().isNull(), c.fileName.isEmpty());
    }
}

TEST(PhotoFieldTest, OnlyPicturesARecordCanKeepAreTaken)
{
    test::MessageRecorder messages;
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("a.gif"));
    const QString broken = dir.filePath(QStringLiteral("b.jpg"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(gif, "PNG"));
    ASSERT_TRUE(test::writeFile(broken, "not a picture"));

    PhotoField field(QSize(40, 50));
    // The load button stays disabled while no viewer has been set.
    EXPECT_FALSE(field.findChild<QPushButton *>(QStringLiteral("btnLoadImage"))->isEnabled()); // no image window
    for (const QString &path : {gif, broken, dir.filePath(QStringLiteral("missing.bmp"))}) {
        EXPECT_FALSE(field.takeFile(path)) << path.toStdString();
        EXPECT_TRUE(field.fileName().isEmpty());
    }
    // One message is recorded for each refused file.
    EXPECT_EQ(messages.count(), 3);
    // A stored name of another kind shows no picture and is forgotten.
    field.setPhoto(QStringLiteral("old.png"), QByteArray("bytes"));
    EXPECT_TRUE(field.fileName().isEmpty());
    EXPECT_TRUE(field.bytes().isEmpty());
}

} // namespace
} // namespace hotel
