#pragma once
// The bitrate and sample-rate items a record format allows, the same in both
// windows: "MP2" offers every bitrate but the last ("---"), any other format
// only that one; "BWF" offers every sample rate but the first. The format is
// the stored text, compared exactly. Both choosers are emptied first and left
// without a selection.
class wxChoice;

void fillFormatChoices(const char* format, wxChoice* bitrates, wxChoice* sampleRates);
