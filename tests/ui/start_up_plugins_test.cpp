// Qt's plugin lookups held back for the first frame come back after it: the same search paths, and the image
// formats that plugins add readable again.
#include "qt/start_levers/start_up_plugins.hpp"

#include <QCoreApplication>
#include <QImageReader>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool readsPluginFormats() {
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return formats.contains("jpeg") && formats.contains("gif");
}

TEST(StartUpPlugins, ThePluginsComeBackAfterTheFirstFrame) {
    const QStringList paths = QCoreApplication::libraryPaths();
    ASSERT_FALSE(paths.isEmpty());
    QWidget window;
    window.resize(64, 48);
    ui::deferPluginLookupPastFirstFrame(window);
    ui::deferPluginLookupPastFirstFrame(window);  // while held: keeps the paths of the first call
    EXPECT_TRUE(QCoreApplication::libraryPaths().isEmpty()) << "held until the first frame";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Within a second, not the two seconds after which the paths come back without a paint.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QCoreApplication::libraryPaths() == paths; }, 1000));
    EXPECT_EQ(QCoreApplication::libraryPaths(), paths);
    EXPECT_TRUE(readsPluginFormats()) << "Qt's jpeg and gif plugins";
}

}  // namespace
