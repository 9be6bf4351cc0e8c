// The chart window's two-dimensional bars, drawn by Qt Charts in a module of its own
// (plugins/bars2d_module.cpp), loaded when the first chart window opens: Qt Charts and the
// OpenGL libraries it links are then not loaded and relocated by every start of the program.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractScrollArea;
class QWidget;

// What one drawing shows: a bar per entry, side by side or stacked, under one column label,
// against a value axis from `low` to `high` with a tick every `step`.
struct Bars2DContent {
    QStringList legends;
    QList<double> values;
    QList<QColor> colours;
    bool stacked = false;
    QString columnLabel;
    double low = 0;
    double high = 1;
    double step = 1;
    QString title;
    bool legendVisible = true;
};

// Bars are numbered from 1, in the order they were drawn.
class Bars2D {
public:
    virtual ~Bars2D() = default;
    // The chart's view, a child of the parent it was made with.
    virtual QAbstractScrollArea* view() = 0;
    // Replaces what was drawn.
    virtual void draw(const Bars2DContent& content) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual QString title() const = 0;
    virtual void setLegendVisible(bool visible) = 0;
    virtual bool legendVisible() const = 0;
    virtual QStringList legendTexts() const = 0;
    virtual void setLegendText(int bar, const QString& text) = 0;
    virtual QString columnLabel() const = 0;
    virtual void setColumnLabel(const QString& text) = 0;
    // Outlines `bar` (0: none).
    virtual void markSelected(int bar) = 0;
    // Called with the bar the user clicked.
    virtual void setClickHandler(std::function<void(int bar)> handler) = 0;
};

// The module's name, for the message when it is missing.
inline constexpr const char* Bars2DModule = "velmaris_bars2d";

// Whether the module can be loaded; MDL_New_Bars2D gives nullptr when it cannot.
bool MDL_Bars2D_Available();
std::unique_ptr<Bars2D> MDL_New_Bars2D(QWidget* parent);
