// Z_Groh: a benefactor group by number, with its title, a finder that opens the group tree and
// a caption. Besides the number it keeps the group's path ("1-5-12"), with which a host selects
// a whole subtree of groups.
#pragma once

#include "controls/code_part.h"

class Z_Groh : public CodeFinderBox {
    Q_OBJECT
    Q_PROPERTY(QString z_Caption READ z_Caption WRITE setZ_Caption)
    Q_PROPERTY(qint32 z_ID READ z_ID WRITE setZ_ID)
    Q_PROPERTY(QString z_Code_GC READ z_Code_GC)
public:
    static const QString DefaultCaption;

    explicit Z_Groh(QWidget* parent = nullptr);

    // Empties the number, the title and the path.
    void Clear() override;

    QString z_Caption() const;
    void setZ_Caption(const QString& caption);
    // The number as a whole number (0 when empty); set, it is shown and looked up.
    qint32 z_ID() const;
    void setZ_ID(qint32 group);
    QString z_Code_GC() const { return m_path; }

protected:
    QList<Setting> settings() override;
    void resizeEvent(QResizeEvent* event) override;
    void codeLeft() override { lookUp(); }
    void runFinder() override;

private:
    // Shows the title and keeps the path of the group typed; 0 empties all three.
    void lookUp();
    void fitTitle();

    QString m_path;
};
