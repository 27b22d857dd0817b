// Owning COM interface pointer. Copying AddRefs; assignment AddRefs the new pointer
// before releasing the old one, so self-assignment through an alias is safe.
#pragma once

#include <unknwn.h>

#include <utility>

namespace winlib {

template <typename T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Takes a new reference; the caller keeps its own.
    explicit ComPtr(T* p) noexcept : m_p(p) { AddRefIf(m_p); }
    ComPtr(const ComPtr& other) noexcept : m_p(other.m_p) { AddRefIf(m_p); }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <typename U>
    ComPtr(const ComPtr<U>& other) noexcept : m_p(other.get()) { AddRefIf(m_p); }
    ~ComPtr() { reset(); }

    ComPtr& operator=(const ComPtr& other) noexcept { return Assign(other.m_p); }
    ComPtr& operator=(T* p) noexcept { return Assign(p); }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_p, std::exchange(other.m_p, nullptr));
            ReleaseIf(old);
        }
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }

    // Takes over a reference the caller already owns (e.g. one returned by a factory).
    static ComPtr Adopt(T* p) noexcept
    {
        ComPtr result;
        result.m_p = p;
        return result;
    }

    T* get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

    void reset() noexcept { ReleaseIf(std::exchange(m_p, nullptr)); }

    // Hands the reference to the caller (for returning it through an out-parameter).
    T* detach() noexcept { return std::exchange(m_p, nullptr); }

    // For APIs that return an interface through T**; releases the current one first.
    T** put() noexcept
    {
        reset();
        return &m_p;
    }
    void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

    template <typename U>
    HRESULT As(REFIID iid, ComPtr<U>& out) const noexcept
    {
        if (!m_p) {
            out.reset();
            return E_POINTER;
        }
        return m_p->QueryInterface(iid, out.put_void());
    }

    // Returns the reference through an out-parameter, AddRef'd (S_OK) or null (E_NOINTERFACE).
    HRESULT CopyTo(T** out) const noexcept
    {
        if (!out)
            return E_POINTER;
        *out = m_p;
        AddRefIf(m_p);
        return m_p ? S_OK : E_NOINTERFACE;
    }

private:
    ComPtr& Assign(T* p) noexcept
    {
        AddRefIf(p);
        ReleaseIf(std::exchange(m_p, p));
        return *this;
    }
    static void AddRefIf(T* p) noexcept
    {
        if (p)
            p->AddRef();
    }
    static void ReleaseIf(T* p) noexcept
    {
        if (p)
            p->Release();
    }

    T* m_p = nullptr;
};

template <typename T, typename U>
bool operator==(const ComPtr<T>& a, const ComPtr<U>& b) noexcept { return a.get() == b.get(); }
template <typename T>
bool operator==(const ComPtr<T>& a, std::nullptr_t) noexcept { return !a; }
template <typename T>
bool operator!=(const ComPtr<T>& a, std::nullptr_t) noexcept { return static_cast<bool>(a); }

// The object's interface as an owning pointer; null when there is no object or it lacks
// the interface.
template <typename Interface>
ComPtr<Interface> QueryAs(IUnknown* object, REFIID iid) noexcept
{
    ComPtr<Interface> result;
    if (object)
        object->QueryInterface(iid, result.put_void());
    return result;
}

} // namespace winlib
