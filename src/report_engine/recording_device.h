// A paint device that only takes down what is painted on it, through the paint engine given, at
// the resolution bands are laid out at: the report engine's frames learn their runs on it, and a
// plain writer can read where a band's cells stand the same way.
#pragma once

#include <QPaintDevice>
#include <climits>

// A device that only takes down what is painted on it, at the resolution bands are laid out at.
template <typename Recorder>
class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(int dpi) : m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const Recorder& recorder() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            return int(100000 * 25.4 / m_dpi);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_dpi;
    mutable Recorder m_engine;
};
