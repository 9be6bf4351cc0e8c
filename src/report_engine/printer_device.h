// The desktop's printers. Qt Print Support, and the printing system's libraries it brings, live
// in a module beside the program (src/plugins/printer_module.cpp), loaded the first time the
// printers are listed or something is printed, so that the start does not load them.
#pragma once

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// A printer as a report or a picture is drawn on it.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    virtual QPagedPaintDevice* device() = 0;
    // Prints on the desktop's printer of that name; false when the desktop has none by it.
    virtual bool choosePrinter(const QString& name) = 0;
    virtual void setCopies(int copies) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void abort() = 0;
};

// The desktop's printers in its order, and its default one (empty when it has none).
struct DesktopPrinters {
    QString defaultName;
    QStringList names;
};

inline constexpr const char* PrinterModule = "velmaris_printer";
inline constexpr const char* PrinterMaker = "velmaris_new_printer";           // PrinterDevice* ()
inline constexpr const char* PrintersLister = "velmaris_desktop_printers";    // void (DesktopPrinters*)
