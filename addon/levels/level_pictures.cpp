/*
 * Loads three bitmaps as image lists on demand, each held by a function-local static whose
 * destructor frees it, so callers must not destroy the handles they get.
 */
#include "levels/level_pictures.h"

#include "foundation/utilities.h"
#include "resources/resource.h"

namespace {

constexpr int kPictureWidth = 15;
constexpr COLORREF kTransparent = RGB(0xFF, 0x00, 0xFF);

class PictureList {
public:
    // The height comes from the bitmap and the number of pictures from its width divided by width.
    // Pixels in the kTransparent colour become the mask.
    PictureList(UINT bitmapId, int width)
        : m_list(::ImageList_LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId), width, 0, kTransparent,
                                        IMAGE_BITMAP, LR_CREATEDIBSECTION))
    {
    }
    ~PictureList()
    {
        if (m_list)
            ::ImageList_Destroy(m_list);
    }
    // A copy would destroy the same image list twice.
    PictureList(const PictureList&) = delete;
    PictureList& operator=(const PictureList&) = delete;

    HIMAGELIST get() const noexcept { return m_list; }

private:
    HIMAGELIST m_list;
};

} // namespace

HIMAGELIST LevelPictures()
{
    static const PictureList pictures(IDB_LEVEL_PICTURE, kPictureWidth);
    return pictures.get();
}

HIMAGELIST DropArrowLeft()
{
    static const PictureList arrow(IDB_DROP_LEFT, kDropArrowWidth);
    return arrow.get();
}

HIMAGELIST DropArrowRight()
{
    static const PictureList arrow(IDB_DROP_RIGHT, kDropArrowWidth);
    return arrow.get();
}
