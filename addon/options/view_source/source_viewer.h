// One run of "View source for all frames": each address found (a local file as it is,
// anything else through the browser cache) and opened in the viewer program.
#pragma once

#include <set>
#include <string>

class CSourceViewer {
public:
    // A hostile page can name thousands of scripts and style sheets; each viewer costs the
    // user a window and about a second of a frozen browser. Past this many, a run views
    // nothing more.
    static constexpr int kMaxViewers = 50;

    explicit CSourceViewer(std::string program);

    // The address, or with a base (not "") its second form when the cache does not have it
    // as written, opened in the viewer; false when it is not found or the viewer not
    // started.
    bool View(const std::string& address, const std::string& base);
    // A script or style sheet: the same, but a file already opened in this run is not
    // opened again.
    bool ViewReference(const std::string& reference, const std::string& base);
    int ViewersStarted() const noexcept { return m_nStarted; }

private:
    std::string Locate(const std::string& address, const std::string& base) const;
    bool Open(const std::string& file);

    const std::string m_program;
    std::set<std::string> m_referencesOpened; // lower-case paths
    int m_nStarted = 0;
};
