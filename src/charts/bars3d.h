// The chart window's three-dimensional bars, drawn by Qt Data Visualization in a module of
// their own (plugins/bars3d_module.cpp), loaded the first time a chart is drawn in three
// dimensions.
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

class Bars3D {
public:
    virtual ~Bars3D() = default;
    // The widget that holds the bars, a child of the parent they were made with.
    virtual QWidget* holder() = 0;
    // One row of bars, `values` under `columns`, replacing what was drawn.
    virtual void draw(const QList<double>& values, const QString& row, const QStringList& columns) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual QImage picture(const QSize& size) = 0;
};

// Whether the module can be loaded; MDL_New_Bars3D gives nullptr when it cannot.
bool MDL_Bars3D_Available();
std::unique_ptr<Bars3D> MDL_New_Bars3D(QWidget* parent);
