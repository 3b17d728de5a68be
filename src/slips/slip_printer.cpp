#include "slips/slip_printer.h"

bool PrintDeliverySlip(AppContext&, const SlipPrintOptions&)
{
    return false;
}
