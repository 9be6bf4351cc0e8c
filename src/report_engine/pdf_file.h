// Writing a PDF file: what a report and a printed window both do when the PDF entry is chosen.
#pragma once

#include <QString>
#include <functional>

class QPdfWriter;

// Paints the file through `paint` on a PDF writer of this resolution (dots an inch), titled
// `title`, and replaces the file at `path` only once it is complete. False when `paint` answered
// false (nothing written) or the file cannot be written (`error` says why).
bool MDL_Write_Pdf_File(const QString& path, const QString& title, int resolution,
                        const std::function<bool(QPdfWriter& writer)>& paint, QString* error);
