// The chart window's bars (charts/bars2d.h) through Qt Charts: loaded when a chart is first drawn.
#include "charts/bars2d.h"

#include <QPen>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

namespace {

// Draws one group of bars in a chart view and lets the window restyle it afterwards. Each bar is a
// bar set of its own holding a single value, so it has its own colour, legend text and border. The
// accessors read sets and axis back from the chart, so a redraw leaves no stale pointers.
class ChartsBars : public Bars2D {
public:
    explicit ChartsBars(QWidget* parent)
        : m_view(new QChartView(parent))
    {
        m_view->setRenderHint(QPainter::Antialiasing);
        chart()->setLocalizeNumbers(false);
        chart()->legend()->setAlignment(Qt::AlignRight);
    }

    QAbstractScrollArea* view() override { return m_view; }

    void draw(const Bars2DContent& content) override
    {
        QChart* drawn = chart();
        // Deletes the old series together with their bar sets, and with them the click connection
        // made below.
        drawn->removeAllSeries();
        // A removed axis stays drawn until it is deleted.
        for (QAbstractAxis* axis : drawn->axes()) {
            drawn->removeAxis(axis);
            delete axis;
        }
        QAbstractBarSeries* series = content.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
        for (qsizetype i = 0; i < content.values.size(); ++i) {
            // A bar without a legend or colour entry gets the default value instead of an index
            // failure.
            auto* set = new QBarSet(content.legends.value(i));
            set->setColor(content.colours.value(i));
            *set << content.values.at(i);
            series->append(set);
        }
        // The series must be in the chart before an axis can be attached to it.
        drawn->addSeries(series);
        auto* column = new QBarCategoryAxis;
        column->append(content.columnLabel);
        drawn->addAxis(column, Qt::AlignBottom);
        series->attachAxis(column);
        auto* values = new QValueAxis;
        values->setLabelFormat(QStringLiteral("%.0f"));
        // Ticks are counted from 0 in multiples of the step, whatever the range: from -20 to 50 by
        // 20 they fall on -20, 0, 20 and 40.
        values->setTickType(QValueAxis::TicksDynamic);
        values->setTickAnchor(0);
        values->setTickInterval(content.step);
        values->setRange(content.low, content.high);
        drawn->addAxis(values, Qt::AlignLeft);
        series->attachAxis(values);
        // The signal's index is the category, of which there is one, so the bar is found by its
        // set: the third set has index 2 and is reported as bar 3.
        QObject::connect(series, &QAbstractBarSeries::clicked, m_view, [this, series](int, QBarSet* set) {
            if (m_clicked)
                m_clicked(int(series->barSets().indexOf(set)) + 1);
        });
        drawn->setTitle(content.title);
        drawn->legend()->setVisible(content.legendVisible);
    }

    void setTitle(const QString& title) override { chart()->setTitle(title); }
    QString title() const override { return chart()->title(); }
    void setLegendVisible(bool visible) override { chart()->legend()->setVisible(visible); }
    bool legendVisible() const override { return chart()->legend()->isVisible(); }

    QStringList legendTexts() const override
    {
        QStringList texts;
        for (const QBarSet* set : sets())
            texts << set->label();
        return texts;
    }

    void setLegendText(int bar, const QString& text) override
    {
        // Bars count from 1; a number outside the drawn bars is ignored.
        const QList<QBarSet*> all = sets();
        if (bar >= 1 && bar <= all.size())
            all.at(bar - 1)->setLabel(text);
    }

    QString columnLabel() const override
    {
        const QStringList categories = columnAxis() ? columnAxis()->categories() : QStringList();
        return categories.isEmpty() ? QString() : categories.first();
    }

    void setColumnLabel(const QString& text) override
    {
        // The axis replaces a category by its present text, so that is read first.
        if (QBarCategoryAxis* axis = columnAxis())
            axis->replace(columnLabel(), text);
    }

    // Gives the bar a black border and clears the others'; a number that matches no bar, such as
    // 0, clears them all.
    void markSelected(int bar) override
    {
        const QList<QBarSet*> all = sets();
        for (qsizetype i = 0; i < all.size(); ++i) {
            const bool selected = i + 1 == bar;
            QPen border(selected ? QColor(Qt::black) : QColor(Qt::transparent));
            border.setWidth(selected ? 3 : 0);
            all.at(i)->setPen(border);
        }
    }

    void setClickHandler(std::function<void(int)> handler) override { m_clicked = std::move(handler); }

private:
    QChart* chart() const { return m_view->chart(); }

    QList<QBarSet*> sets() const
    {
        const QList<QAbstractSeries*> series = chart()->series();
        // Empty before the first draw. The cast holds because draw() adds just one series, and
        // both kinds it creates are bar series.
        return series.isEmpty() ? QList<QBarSet*>() : static_cast<QAbstractBarSeries*>(series.first())->barSets();
    }

    QBarCategoryAxis* columnAxis() const
    {
        const QList<QAbstractAxis*> axes = chart()->axes(Qt::Horizontal);
        // The value axis stands at the left and is vertical, so the horizontal one is the category
        // axis.
        return axes.isEmpty() ? nullptr : static_cast<QBarCategoryAxis*>(axes.first());
    }

    QChartView* m_view;  // owned by its parent
    std::function<void(int)> m_clicked;
};

}

extern "C" Q_DECL_EXPORT Bars2D* velmaris_new_bars2d(QWidget* parent)
{
    return new ChartsBars(parent);
}
