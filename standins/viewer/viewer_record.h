// Where the viewer recorder writes, and what it writes: one line per start,
//   view FILE: FIRST LINE OF THE FILE
// or, when it was not given exactly one argument,
//   view with N arguments: COMMAND LINE
// The record file is named by the string RecordFile under HKCU
// "Software\AdwardenTest\ViewerRecorder"; without it, viewer_record.txt beside the recorder.
#pragma once

#include <string>
#include <vector>

namespace viewer_recorder {

inline constexpr char kKey[] = "Software\\AdwardenTest\\ViewerRecorder";
inline constexpr char kRecordFileValue[] = "RecordFile";
inline constexpr char kProgramName[] = "viewer_recorder.exe";

// Points the recorder at the file (empty: back to its default); false when the registry
// refuses.
bool SetRecordFile(const std::string& path);
std::string RecordFile(const std::string& recorderFolder);

// The record line for one start.
std::string RecordLine(const std::vector<std::string>& arguments, const std::string& commandLine);
void AppendRecord(const std::string& recordFile, const std::string& line);
// The lines recorded so far (none when the file is missing).
std::vector<std::string> ReadRecords(const std::string& recordFile);

} // namespace viewer_recorder
