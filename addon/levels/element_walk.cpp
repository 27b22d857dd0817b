#include "levels/element_walk.h"

#include "winlib/variant.h"

winlib::ComPtr<IHTMLElementCollection> PageElements(IHTMLDocument2* document, long& count)
{
    count = 0;
    winlib::ComPtr<IHTMLElementCollection> all;
    if (!document || FAILED(document->get_all(all.put())) || !all || FAILED(all->get_length(&count)))
        return nullptr;
    return all;
}

winlib::ComPtr<IDispatch> ElementAt(IHTMLElementCollection* elements, long index)
{
    winlib::Variant position = winlib::Variant::FromLong(index);
    winlib::Variant none;
    winlib::ComPtr<IDispatch> item;
    if (!elements || FAILED(elements->item(*position.get(), *none.get(), item.put())))
        return nullptr;
    return item;
}

void ForEachElement(IHTMLElementCollection* elements, const std::function<void(IDispatch*)>& visit)
{
    long count = 0;
    if (!elements || FAILED(elements->get_length(&count)))
        return;
    for (long k = 0; k < count; ++k) {
        if (const winlib::ComPtr<IDispatch> item = ElementAt(elements, k))
            visit(item.get());
    }
}

void ForEachElement(IHTMLDocument2* document, const std::function<void(IDispatch*)>& visit)
{
    long count = 0;
    ForEachElement(PageElements(document, count).get(), visit);
}
