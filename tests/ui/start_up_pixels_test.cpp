// The window is the same pixel for pixel with and without each start-up lever, at scale 1 and 2: each grab comes
// from a process of its own (start_up_grab), as fontconfig starts once per process.
#include "window/layout.hpp"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#ifndef START_UP_GRAB
#error "START_UP_GRAB names the grab program"
#endif

namespace {

QImage grab(const QTemporaryDir& dir, const QStringList& levers, const QString& scale,
           const QProcessEnvironment& extra = {}) {
    const QString out = dir.filePath(levers.join('-') + "-x" + scale + "-" +
                                     extra.value("LC_ALL", "default").replace('.', '-') + ".png");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_SCALE_FACTOR", scale);
    for (const QString& name : extra.keys()) environment.insert(name, extra.value(name));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(START_UP_GRAB), QStringList{out} + levers);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(out).convertToFormat(QImage::Format_ARGB32);
}

// The first pixel where two grabs differ, as "x,y: a vs b", or "" where none does.
std::string firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return std::to_string(x) + "," + std::to_string(y) + ": " + QString::number(a.pixel(x, y), 16).toStdString() +
                       " vs " + QString::number(b.pixel(x, y), 16).toStdString();
            }
        }
    }
    return "";
}

TEST(StartUpPixels, TheWindowIsTheSameWithAndWithoutEachLever) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& scale : {QStringLiteral("1"), QStringLiteral("2")}) {
        const QImage without = grab(dir, {QStringLiteral("none")}, scale);
        ASSERT_FALSE(without.isNull()) << "scale " << scale.toStdString();
        EXPECT_EQ(without.size(), QSize(window::windowLayout.clientWidth, window::windowLayout.clientHeight) * scale.toInt()) << "scale " << scale.toStdString();
        for (const QStringList& levers : {QStringList{"fonts"}, QStringList{"plugins"}, QStringList{"pictures"},
                                          QStringList{"fonts", "plugins", "pictures"}}) {
            const std::string row = levers.join('+').toStdString() + " at scale " + scale.toStdString();
            const QImage with = grab(dir, levers, scale);
            ASSERT_FALSE(with.isNull()) << row;
            EXPECT_EQ(firstDifference(with, without), "") << row;
        }
    }
}

// The users' own locale, generated for the test (the machine need not have it): fontconfig then lists a face's
// Chinese name before its Latin one, and the window must still get the face its layout is drawn for.
TEST(StartUpPixels, TheChineseLocalesDrawTheWindowOfTheCLocale) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment plain;
    plain.insert("LC_ALL", "C");
    const QImage c = grab(dir, {QStringLiteral("fonts")}, QStringLiteral("1"), plain);
    ASSERT_FALSE(c.isNull());
    for (const QString& charset : {QStringLiteral("UTF-8"), QStringLiteral("GBK"), QStringLiteral("GB18030")}) {
        const QString locale = "zh_CN." + charset;
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::ForwardedChannels);
        localedef.start("localedef", {"-i", "zh_CN", "-f", charset, dir.filePath(locale)});
        ASSERT_TRUE(localedef.waitForFinished(60000) && localedef.exitCode() == 0)
            << "localedef could not make " << locale.toStdString() << " (the locales package brings its sources)";
        QProcessEnvironment chinese;
        chinese.insert("LOCPATH", dir.path());
        chinese.insert("LC_ALL", locale);
        for (const QStringList& levers : {QStringList{"fonts"}, QStringList{"none"}}) {
            const QImage zh = grab(dir, levers, QStringLiteral("1"), chinese);
            ASSERT_FALSE(zh.isNull()) << locale.toStdString();
            EXPECT_EQ(firstDifference(zh, c), "") << locale.toStdString() << " with " << levers.join('+').toStdString();
        }
    }
}

}  // namespace
