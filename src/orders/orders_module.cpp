/*
 * Hands the form registry, for each order window, its key and a factory that builds it under a
 * given owner, so that callers can ask for a window by key without including its class.
 */
#include "orders/orders_module.h"

#include "orders/frm_bb_sefaresh.h"
#include "orders/frm_bb_tahvil.h"
#include "orders/frm_bb_zebh.h"
#include "report_engine/report_launch.h"
#include "orders/frm_kt_bgn.h"
#include "orders/frm_kt_taj.h"
#include "shell/window_table.h"

void MDL_Install_Orders()
{
    MDL_Register_Form(QStringLiteral("frm_KT_Taj"), [](QWidget* owner) { return new frm_KT_Taj(owner); });
    // Of the windows registered here, only this one also declares a layout name.
    MDL_Register_Layouts(QStringLiteral("frm_KT_Taj"), {frm_KT_Taj::layoutName()});
    MDL_Register_Form(QStringLiteral("frm_KT_BGN"), [](QWidget* owner) { return new frm_KT_BGN(owner); });
    MDL_Register_Form(QStringLiteral("frm_BB_Sefaresh"), [](QWidget* owner) { return new frm_BB_Sefaresh(owner); });
    MDL_Register_Form(QStringLiteral("frm_BB_Zebh"), [](QWidget* owner) { return new frm_BB_Zebh(owner); });
    MDL_Register_Form(QStringLiteral("frm_BB_Tahvil"), [](QWidget* owner) { return new frm_BB_Tahvil(owner); });
}
