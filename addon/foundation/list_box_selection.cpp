#include "foundation/list_box_selection.h"

#include <windowsx.h>

#include <algorithm>

std::vector<int> SelectedListBoxIndices(HWND box)
{
    const int count = ListBox_GetSelCount(box);
    std::vector<int> indices(count > 0 ? static_cast<size_t>(count) : 0);
    if (!indices.empty())
        indices.resize(static_cast<size_t>(std::max(0, ListBox_GetSelItems(box, count, indices.data()))));
    return indices;
}

std::vector<std::string> SelectedListBoxTexts(HWND box)
{
    std::vector<std::string> texts;
    for (int index : SelectedListBoxIndices(box)) {
        const int length = ListBox_GetTextLen(box, index);
        if (length < 0)
            continue;
        std::string text(static_cast<size_t>(length) + 1, '\0');
        const int got = ListBox_GetText(box, index, text.data());
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        texts.push_back(std::move(text));
    }
    return texts;
}
