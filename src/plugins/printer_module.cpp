// The desktop's printers (report_engine/printer_device.h) through Qt Print Support: loaded the
// first time the printers are listed or something is printed.
#include "report_engine/printer_device.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class Printer : public PrinterDevice {
public:
    QPagedPaintDevice* device() override { return &m_printer; }

    bool choosePrinter(const QString& name) override
    {
        m_printer.setPrinterName(name);
        return m_printer.isValid() && m_printer.printerName() == name;
    }

    void setCopies(int copies) override { m_printer.setCopyCount(copies); }
    void setTitle(const QString& title) override { m_printer.setDocName(title); }

    void abort() override { m_printer.abort(); }

private:
    QPrinter m_printer{QPrinter::HighResolution};
};

}

extern "C" Q_DECL_EXPORT PrinterDevice* velmaris_new_printer()
{
    return new Printer;
}

extern "C" Q_DECL_EXPORT void velmaris_desktop_printers(DesktopPrinters* printers)
{
    printers->defaultName = QPrinterInfo::defaultPrinterName();
    printers->names = QPrinterInfo::availablePrinterNames();
}
