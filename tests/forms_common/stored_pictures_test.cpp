// The print settings' pictures as a print reads them, on both engines: the bytes the size column
// counts, decoded as a PNG, JPEG, BMP or GIF picture only, those stored before as a chosen file's
// own bytes too; anything else is left out as unreadable, and a vector picture never has the
// file it names read.
#include "report_support.h"

#include "core/globals.h"
#include "report_engine/report_launch.h"
#include "shell/pictures.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/file_opens.h"

#include <QDir>
#include <QPainter>

// Named, as the test binary is compiled several files at a time as one.
namespace stored_pictures_test {

class StoredPictures : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        QDir().mkpath(home->file(QStringLiteral("Report")));
        writeFile(home->file(QStringLiteral("Report/Pictures.html")),
                  "{% rows %}<p>{% if setting.Pic_Logo %}<img src=\"picture:setting.Pic_Logo\" height=\"40\"/>{% endif %}"
                  "{{ Row_Key }}</p><table background=\"picture:setting.Pic_Cart@80x40\" height=\"40\" width=\"80\">"
                  "<tr><td>{{ Row_Key }}</td></tr></table>{% endrows %}");
    }

    // The layout printed over one row, its first page painted; the captions it leaves out.
    static std::pair<QImage, QStringList> printed()
    {
        ReportRequest request;
        request.name = QStringLiteral("Pictures");
        request.data.source = QStringLiteral("SELECT 1001 AS Row_Key");
        QString error;
        auto document = MDL_Report_Prepare(request, &error);
        if (!document || !document->paginate()) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        QImage page(document->paperSize().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.translate(document->printableCorner());
        document->paintPage(painter, 0);
        painter.end();
        QStringList unreadable;
        for (const PrintSetting* picture : document->unreadablePictures())
            unreadable << picture->caption;
        return {page, unreadable};
    }
};

TEST_P(StoredPictures, PrintsReadRasterPicturesOnly)
{
    const QColor colour(210, 30, 30);
    const QString named = writeFile(home->file(QStringLiteral("named.png")), pictureFile("PNG", colour, {64, 48}));
    const struct {
        const char* kept;
        QByteArray bytes;
        bool printed;
    } cases[] = {
        {"a PNG", pictureFile("PNG", colour, {64, 48}), true},
        {"a JPEG file's bytes", pictureFile("JPEG", colour, {64, 48}), true},
        {"a BMP file's bytes", pictureFile("BMP", colour, {64, 48}), true},
        {"a GIF file's bytes", pictureFile("GIF", colour, {64, 48}), true},
        {"the bytes of a GIF file of the first version", gifOf(colour, {64, 48}, "GIF87a"), true},
        {"an SVG that names a file", svgNaming(named), false},
        {"an XPM text", "/* XPM */\nstatic char* icon[] = {\"2 2 1 1\", \"a c #D21E1E\", \"aa\", \"aa\"};\n", false},
    };
    FileOpens opens(named);
    ASSERT_TRUE(opens.watching());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_C_Setting SET Pic_Logo = ?, Size_Logo = ?, Pic_Cart = ?, Size_Cart = ? "
                                        "WHERE ID_St = -10"),
                         {c.bytes, int(c.bytes.size()), c.bytes, int(c.bytes.size())}));
        const auto [page, unreadable] = printed();
        EXPECT_EQ(report_test::pixelsOf({page}, colour) > 20, c.printed);
        const QStringList leftOut{QStringLiteral("آرم موسسه"), QStringLiteral("زمينه كارت شناسايي ولمارين")};
        EXPECT_EQ(unreadable, c.printed ? QStringList() : leftOut);
    }
    EXPECT_EQ(opens.count(), 0);
}

VELMARIS_ON_EVERY_ENGINE(StoredPictures);

}
