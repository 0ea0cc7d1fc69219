// SPDX-License-Identifier: GPL-3.0-or-later
// The 16 and 24 pixel icons are drawn pixel by pixel in XPM (text, so a
// change shows in a diff); the installed PNGs must be exactly those pixels.
#include <QImage>
#include <QTest>

class SmallIconsTest : public QObject {
    Q_OBJECT
private slots:
    void png_holds_the_drawn_pixels_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("24") << 24;
    }

    void png_holds_the_drawn_pixels()
    {
        QFETCH(int, size);
        const QString base = QStringLiteral(CHRONIKA_ICON_DIR "/%1x%1").arg(size);
        const QImage drawn(base + QStringLiteral(".xpm"));
        const QImage installed(base + QStringLiteral(".png"));
        QCOMPARE(drawn.size(), QSize(size, size));
        QCOMPARE(installed.size(), QSize(size, size));
        // Premultiplied: a transparent pixel is transparent whatever colour
        // each format leaves under it.
        QCOMPARE(installed.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Transparent round the emblem, so it sits on any panel colour.
        QCOMPARE(qAlpha(installed.pixel(size - 1, 0)), 0);
    }
};

QTEST_GUILESS_MAIN(SmallIconsTest)
#include "small_icons_test.moc"
