/*
 * Refills the two choosers from the shared parameter table, by record format.
 */
#include "core/FormatChoices.h"

#include "core/Parameters.h"

#include <cstring>
#include <wx/choice.h>

void fillFormatChoices(const char* format, wxChoice* bitrates, wxChoice* sampleRates) {
    const SettingParameter& bitrate = ParameterTable[param::rec_bitrate];
    const SettingParameter& rate = ParameterTable[param::rec_sample_rate];
    const bool mp2 = std::strcmp(format, "MP2") == 0;
    const bool bwf = std::strcmp(format, "BWF") == 0;
    bitrates->Clear();
    const int last = bitrate.choiceCount - 1;
    // With five bitrates, last is 4: "MP2" appends items 0 to 3, any other format starts at 4 and
    // appends just that one.
    for (int i = mp2 ? 0 : last; i < (mp2 ? last : bitrate.choiceCount); ++i)
        bitrates->Append(bitrate.choices[i]);
    sampleRates->Clear();
    for (int i = bwf ? 1 : 0; i < rate.choiceCount; ++i)
        sampleRates->Append(rate.choices[i]);
}
