// A layout file of the reports folder as a charity edits it, in any text: read with its includes
// (a name "A" gives the text itself back, "B" a small band, any other name is missing), its
// tables turned for right-to-left reading. A layout that reads has a field for every gap of each
// band (a group has none of its own: its bands are among its children).
#include "fuzz_support.h"

#include "report_engine/report_layout.h"

namespace {

void checkBand(const ReportBand& band)
{
    Fuzz::require(band.texts.size() == band.fields.size() + 1, "a band's texts and fields do not interleave");
}

void checkBlocks(const QList<ReportBlock>& blocks)
{
    for (const ReportBlock& block : blocks) {
        if (block.kind == ReportBlock::Kind::Group)
            checkBlocks(block.children);
        else
            checkBand(block.band);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    const QString text = Fuzz::utf8(data, size);
    const ReportIncludeReader reader = [&text](const QString& name, QString* error) -> std::optional<QString> {
        if (name == QLatin1String("A"))
            return text;
        if (name == QLatin1String("B"))
            return QStringLiteral("<p>{{ Name }} {{ sum(Price) | amount }}</p>");
        if (error)
            *error = QStringLiteral("missing");
        return std::nullopt;
    };
    QString error;
    for (const ReportIncludeReader& include : {ReportIncludeReader(), reader}) {
        const std::optional<ReportLayout> layout = MDL_Parse_Report_Layout(text, &error, include);
        if (!layout) {
            Fuzz::require(!error.isEmpty(), "a layout was refused without saying why");
            continue;
        }
        if (layout->pageHeader)
            checkBand(*layout->pageHeader);
        if (layout->pageFooter)
            checkBand(*layout->pageFooter);
        checkBlocks(layout->body);
    }
    MDL_Mirror_Table_Rows(text);
    return 0;
}
