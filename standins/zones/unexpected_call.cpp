#include "unexpected_call.h"

#include "unexpected_record.h"
#include "zones_config.h"

namespace zones {

HRESULT UnexpectedCall(const char* method) noexcept
{
    standins::RecordUnexpectedCall(kRecordKey, method);
    return E_NOTIMPL;
}

HRESULT Forwarded(HRESULT wineAnswer, const char* method) noexcept
{
    return wineAnswer == E_NOTIMPL ? UnexpectedCall(method) : wineAnswer;
}

} // namespace zones
