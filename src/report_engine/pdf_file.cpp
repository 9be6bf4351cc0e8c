/*
 * Writes a PDF through a temporary file that replaces the target only on commit, so a failed run
 * leaves an existing file as it was.
 */
#include "report_engine/pdf_file.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace {
namespace PdfFileTexts {
const QString Creator = QStringLiteral("Velmaris");
}
}

bool MDL_Write_Pdf_File(const QString& path, const QString& title, int resolution,
                        const std::function<bool(QPdfWriter& writer)>& paint, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool painted = false;
    {
        // The writer finishes the file as it goes.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(PdfFileTexts::Creator);
        writer.setResolution(resolution);
        // The block ends the writer's life before the commit, because its destructor still writes
        // the end of the document.
        painted = paint(writer);
    }
    if (!painted) {
        // The error text stays untouched here: only file failures set it.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
