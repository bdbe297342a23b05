// Fitting a logo picture into its square box: real image files of several shapes, and the
// paths that hold no picture.

#include "support/test_files.h"
#include "ui/common/program_logo.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace keelgate;

namespace {

// A blue picture of `size` written as PNG to `path`.
QString write_png(const QString& path, QSize size) {
    // A new QImage has uninitialised pixels; the fill gives each one a known colour.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    image.save(path, "PNG");
    return path;
}

}  // namespace

class TestProgramLogo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitted_pictures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        // The longer side sets the scale: 256 x 128 shrinks to a width of 48 and a height of 128 *
        // 48 / 256 = 24.
        QTest::newRow("wide picture keeps its ratio") << "wide" << QSize(48, 24);
        // 16 x 16 grows threefold to fill the box.
        QTest::newRow("small picture is enlarged") << "small" << QSize(48, 48);
        // A default QSize is invalid, which marks the rows that expect a null pixmap.
        QTest::newRow("not an image") << "text" << QSize();
        QTest::newRow("a folder") << "folder" << QSize();
        QTest::newRow("missing") << "missing" << QSize();
    }
    void fitted_pictures() {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        // Every kind uses the same .png name, so the suffix tells nothing about the content.
        // "missing" matches no branch below and leaves the path absent.
        const QString path = dir.filePath(QStringLiteral("logo.png"));
        if (kind == QLatin1String("wide")) write_png(path, QSize(256, 128));
        if (kind == QLatin1String("small")) write_png(path, QSize(16, 16));
        if (kind == QLatin1String("text")) QVERIFY(testing::write_file(path, "not a picture"));
        if (kind == QLatin1String("folder")) QVERIFY(QDir().mkpath(path));
        const QPixmap picture = fitted_picture(path, 48);
        if (size.isValid()) {
            QCOMPARE(picture.size(), size);
            // The size alone would also fit a blank pixmap; the centre pixel shows that the
            // picture was really drawn.
            QCOMPARE(picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::blue));
        } else {
            QVERIFY(picture.isNull());
        }
    }
};

QTEST_MAIN(TestProgramLogo)
#include "tst_program_logo.moc"
