// BACnet object-type names, abbreviations and property names, built from their constant texts.
#include "vocabulary/bacnet_names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "vocabulary/ascii_text.h"
#include "vocabulary/name_index.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

// Each text holds one entry per line, lines ended by CR LF; the line number is the entry's
// number, and empty lines are real entries.

constexpr std::string_view kObjTypeNamesText =
    "analogInput\r\n"            // 0
    "analogOutput\r\n"           // 1
    "analogValue\r\n"            // 2
    "binaryInput\r\n"            // 3
    "binaryOutput\r\n"           // 4
    "binaryValue\r\n"            // 5
    "calendar\r\n"               // 6
    "command\r\n"                // 7
    "device\r\n"                 // 8
    "eventEnrollment\r\n"        // 9
    "file\r\n"                   // 10
    "group\r\n"                  // 11
    "loop\r\n"                   // 12
    "multiStateInput\r\n"        // 13
    "multiStateOutput\r\n"       // 14
    "notificationClass\r\n"      // 15
    "program\r\n"                // 16
    "schedule\r\n"               // 17
    "averaging\r\n"              // 18
    "multiStateValue\r\n"        // 19
    "trendlog\r\n"               // 20
    "lifeSafetyPoint\r\n"        // 21
    "lifeSafetyZone\r\n"         // 22
    "accumulator\r\n"            // 23
    "pulseConverter\r\n"         // 24
    "eventLog\r\n"               // 25
    "globalGroup\r\n"            // 26
    "trendLogMultiple\r\n"       // 27
    "loadControl\r\n"            // 28
    "structuredView\r\n"         // 29
    "accessDoor\r\n"             // 30
    "timer\r\n"                  // 31
    "accessCredential\r\n"       // 32
    "accessPoint\r\n"            // 33
    "accessRights\r\n"           // 34
    "accessUser\r\n"             // 35
    "accessZone\r\n"             // 36
    "credentialDataInput\r\n"    // 37
    "networkSecurity\r\n"        // 38
    "bitstringValue\r\n"         // 39
    "characterstringValue\r\n"   // 40
    "datePatternValue\r\n"       // 41
    "dateValue\r\n"              // 42
    "datetimePatternValue\r\n"   // 43
    "datetimeValue\r\n"          // 44
    "integerValue\r\n"           // 45
    "largeAnalogValue\r\n"       // 46
    "octetstringValue\r\n"       // 47
    "positiveIntegerValue\r\n"   // 48
    "timePatternValue\r\n"       // 49
    "timeValue\r\n"              // 50
    "notificationForwarder\r\n"  // 51
    "alertEnrollment\r\n"        // 52
    "channel\r\n"                // 53
    "lightingOutput\r\n"         // 54
    "binaryLightingOutput\r\n"   // 55
    "networkPort\r\n"            // 56
    "elevatorGroup\r\n"          // 57
    "escalator\r\n"              // 58
    "lift\r\n"                   // 59
    "staging\r\n";               // 60

// Each row number here must match the same row of kObjTypeNamesText, so a type without an
// abbreviation still needs its blank row. Dropping the blank row 6, for example, would move "MI"
// from 13 to 12 and shift every later abbreviation with it. The list stops at row 59, one short of
// the names; the code below treats a row past the end like a blank one.
constexpr std::string_view kObjTypeAbbrevsText =
    "AI\r\n"   // 0
    "AO\r\n"   // 1
    "AV\r\n"   // 2
    "BI\r\n"   // 3
    "BO\r\n"   // 4
    "BV\r\n"   // 5
    "\r\n"     // 6
    "\r\n"     // 7
    "\r\n"     // 8
    "\r\n"     // 9
    "\r\n"     // 10
    "\r\n"     // 11
    "\r\n"     // 12
    "MI\r\n"   // 13
    "MO\r\n"   // 14
    "\r\n"     // 15
    "\r\n"     // 16
    "\r\n"     // 17
    "\r\n"     // 18
    "MV\r\n"   // 19
    "\r\n"     // 20
    "\r\n"     // 21
    "\r\n"     // 22
    "\r\n"     // 23
    "\r\n"     // 24
    "\r\n"     // 25
    "\r\n"     // 26
    "\r\n"     // 27
    "\r\n"     // 28
    "\r\n"     // 29
    "\r\n"     // 30
    "\r\n"     // 31
    "\r\n"     // 32
    "\r\n"     // 33
    "\r\n"     // 34
    "\r\n"     // 35
    "\r\n"     // 36
    "\r\n"     // 37
    "\r\n"     // 38
    "\r\n"     // 39
    "\r\n"     // 40
    "\r\n"     // 41
    "\r\n"     // 42
    "\r\n"     // 43
    "\r\n"     // 44
    "\r\n"     // 45
    "LAV\r\n"  // 46
    "OSV\r\n"  // 47
    "PIV\r\n"  // 48
    "TPV\r\n"  // 49
    "TV\r\n"   // 50
    "\r\n"     // 51
    "\r\n"     // 52
    "\r\n"     // 53
    "LO\r\n"   // 54
    "BLO\r\n"  // 55
    "\r\n"     // 56
    "\r\n"     // 57
    "\r\n"     // 58
    "\r\n";    // 59

// The row number is the property number that PropertyIdOf returns, so the blank rows hold the
// places of numbers without a name: "intervalOffset" is 195 only because row 194 is there. The
// text of a row is taken whole, up to its CR LF, so the remark in row 95 is part of that entry.
constexpr std::string_view kPropertyIdNamesText =
    "ackedTransitions\r\n"                            // 0
    "ackRequired\r\n"                                 // 1
    "action\r\n"                                      // 2
    "actionText\r\n"                                  // 3
    "activeText\r\n"                                  // 4
    "activeVtSessions\r\n"                            // 5
    "alarmValue\r\n"                                  // 6
    "alarmValues\r\n"                                 // 7
    "all\r\n"                                         // 8
    "allWritesSuccessful\r\n"                         // 9
    "apduSegmentTimeout\r\n"                          // 10
    "apduTimeout\r\n"                                 // 11
    "applicationSoftwareVersion\r\n"                  // 12
    "archive\r\n"                                     // 13
    "bias\r\n"                                        // 14
    "changeOfStateCount\r\n"                          // 15
    "changeOfStateTime\r\n"                           // 16
    "notificationClass\r\n"                           // 17
    "\r\n"                                            // 18
    "controlledVariableReference\r\n"                 // 19
    "controlledVariableUnits\r\n"                     // 20
    "controlledVariableValue\r\n"                     // 21
    "covIncrement\r\n"                                // 22
    "dateList\r\n"                                    // 23
    "daylightSavingsStatus\r\n"                       // 24
    "deadband\r\n"                                    // 25
    "derivativeConstant\r\n"                          // 26
    "derivativeConstantUnits\r\n"                     // 27
    "description\r\n"                                 // 28
    "descriptionOfHalt\r\n"                           // 29
    "deviceAddressBinding\r\n"                        // 30
    "deviceType\r\n"                                  // 31
    "effectivePeriod\r\n"                             // 32
    "elapsedActiveTime\r\n"                           // 33
    "errorLimit\r\n"                                  // 34
    "eventEnable\r\n"                                 // 35
    "eventState\r\n"                                  // 36
    "eventType\r\n"                                   // 37
    "exceptionSchedule\r\n"                           // 38
    "faultValues\r\n"                                 // 39
    "feedbackValue\r\n"                               // 40
    "fileAccessMethod\r\n"                            // 41
    "fileSize\r\n"                                    // 42
    "fileType\r\n"                                    // 43
    "firmwareRevision\r\n"                            // 44
    "highLimit\r\n"                                   // 45
    "inactiveText\r\n"                                // 46
    "inProcess\r\n"                                   // 47
    "instanceOf\r\n"                                  // 48
    "integralConstant\r\n"                            // 49
    "integralConstantUnits\r\n"                       // 50
    "issueConfirmedNotifications\r\n"                 // 51
    "limitEnable\r\n"                                 // 52
    "listOfGroupMembers\r\n"                          // 53
    "listOfObjectPropertyReferences\r\n"              // 54
    "listOfSessionKeys\r\n"                           // 55
    "localDate\r\n"                                   // 56
    "localTime\r\n"                                   // 57
    "location\r\n"                                    // 58
    "lowLimit\r\n"                                    // 59
    "manipulatedVariableReference\r\n"                // 60
    "maximumOutput\r\n"                               // 61
    "maxApduLengthAccepted\r\n"                       // 62
    "maxInfoFrames\r\n"                               // 63
    "maxMaster\r\n"                                   // 64
    "maxPresValue\r\n"                                // 65
    "minimumOffTime\r\n"                              // 66
    "minimumOnTime\r\n"                               // 67
    "minimumOutput\r\n"                               // 68
    "minPresValue\r\n"                                // 69
    "modelName\r\n"                                   // 70
    "modificationDate\r\n"                            // 71
    "notifyType\r\n"                                  // 72
    "numberOfApduRetries\r\n"                         // 73
    "numberOfStates\r\n"                              // 74
    "objectIdentifier\r\n"                            // 75
    "objectList\r\n"                                  // 76
    "objectName\r\n"                                  // 77
    "objectPropertyReference\r\n"                     // 78
    "objectType\r\n"                                  // 79
    "optional\r\n"                                    // 80
    "outOfService\r\n"                                // 81
    "outputUnits\r\n"                                 // 82
    "eventParameters\r\n"                             // 83
    "polarity\r\n"                                    // 84
    "presentValue\r\n"                                // 85
    "priority\r\n"                                    // 86
    "priorityArray\r\n"                               // 87
    "priorityForWriting\r\n"                          // 88
    "processIdentifier\r\n"                           // 89
    "programChange\r\n"                               // 90
    "programLocation\r\n"                             // 91
    "programState\r\n"                                // 92
    "proportionalConstant\r\n"                        // 93
    "proportionalConstantUnits\r\n"                   // 94
    "protocolConformanceClass  (del in ver rev)\r\n"  // 95
    "protocolObjectTypesSupported\r\n"                // 96
    "protocolServicesSupported\r\n"                   // 97
    "protocolVersion\r\n"                             // 98
    "readOnly\r\n"                                    // 99
    "reasonForHalt\r\n"                               // 100
    "recipient\r\n"                                   // 101
    "recipientList\r\n"                               // 102
    "reliability\r\n"                                 // 103
    "relinquishDefault\r\n"                           // 104
    "required\r\n"                                    // 105
    "resolution\r\n"                                  // 106
    "segmentationSupported\r\n"                       // 107
    "setpoint\r\n"                                    // 108
    "setpointReference\r\n"                           // 109
    "stateText\r\n"                                   // 110
    "statusFlags\r\n"                                 // 111
    "systemStatus\r\n"                                // 112
    "timeDelay\r\n"                                   // 113
    "timeOfActiveTimeReset\r\n"                       // 114
    "timeOfStateCountReset\r\n"                       // 115
    "timeSynchronizationRecipients\r\n"               // 116
    "units\r\n"                                       // 117
    "updateInterval\r\n"                              // 118
    "utcOffset\r\n"                                   // 119
    "vendorIdentifier\r\n"                            // 120
    "vendorName\r\n"                                  // 121
    "vtClassesSupported\r\n"                          // 122
    "weeklySchedule\r\n"                              // 123
    "attemptedSamples\r\n"                            // 124
    "averageValue\r\n"                                // 125
    "bufferSize\r\n"                                  // 126
    "clientCovIncrement\r\n"                          // 127
    "covResubscriptionInterval\r\n"                   // 128
    "currentNotifyTime\r\n"                           // 129
    "eventTimeStamps\r\n"                             // 130
    "logBuffer\r\n"                                   // 131
    "logDeviceObjectProperty\r\n"                     // 132
    "enable\r\n"                                      // 133
    "logInterval\r\n"                                 // 134
    "maximumValue\r\n"                                // 135
    "minimumValue\r\n"                                // 136
    "notificationThreshold\r\n"                       // 137
    "previousNotifyTime\r\n"                          // 138
    "protocolRevision\r\n"                            // 139
    "recordsSinceNotification\r\n"                    // 140
    "recordCount\r\n"                                 // 141
    "startTime\r\n"                                   // 142
    "stopTime\r\n"                                    // 143
    "stopWhenFull\r\n"                                // 144
    "totalRecordCount\r\n"                            // 145
    "validSamples\r\n"                                // 146
    "windowInterval\r\n"                              // 147
    "windowSamples\r\n"                               // 148
    "maximumValueTimestamp\r\n"                       // 149
    "minimumValueTimestamp\r\n"                       // 150
    "varianceValue\r\n"                               // 151
    "activeCovSubscriptions\r\n"                      // 152
    "backupFailureTimeout\r\n"                        // 153
    "configurationFiles\r\n"                          // 154
    "databaseRevision\r\n"                            // 155
    "directReading\r\n"                               // 156
    "lastRestoreTime\r\n"                             // 157
    "maintenanceRequired\r\n"                         // 158
    "memberOf\r\n"                                    // 159
    "mode\r\n"                                        // 160
    "operationExpected\r\n"                           // 161
    "setting\r\n"                                     // 162
    "silenced\r\n"                                    // 163
    "trackingValue\r\n"                               // 164
    "zoneMembers\r\n"                                 // 165
    "lifeSafetyAlarmValues\r\n"                       // 166
    "maxSegmentsAccepted\r\n"                         // 167
    "profileName\r\n"                                 // 168
    "autoSlaveDiscovery\r\n"                          // 169
    "manualSlaveAddressBinding\r\n"                   // 170
    "slaveAddressBinding\r\n"                         // 171
    "slaveProxyEnable\r\n"                            // 172
    "lastNotifyRecord\r\n"                            // 173
    "scheduleDefault\r\n"                             // 174
    "acceptedModes\r\n"                               // 175
    "adjustValue\r\n"                                 // 176
    "count\r\n"                                       // 177
    "countBeforeChange\r\n"                           // 178
    "countChangeTime\r\n"                             // 179
    "covPeriod\r\n"                                   // 180
    "inputReference\r\n"                              // 181
    "limitMonitoringInterval\r\n"                     // 182
    "loggingObject\r\n"                               // 183
    "loggingRecord\r\n"                               // 184
    "prescale\r\n"                                    // 185
    "pulseRate\r\n"                                   // 186
    "scale\r\n"                                       // 187
    "scaleFactor\r\n"                                 // 188
    "updateTime\r\n"                                  // 189
    "valueBeforeChange\r\n"                           // 190
    "valueSet\r\n"                                    // 191
    "valueChangeTime\r\n"                             // 192
    "alignIntervals\r\n"                              // 193
    "\r\n"                                            // 194
    "intervalOffset\r\n"                              // 195
    "lastRestartReason\r\n"                           // 196
    "loggingType\r\n"                                 // 197
    "\r\n"                                            // 198
    "\r\n"                                            // 199
    "\r\n"                                            // 200
    "\r\n"                                            // 201
    "restartNotificationRecipients\r\n"               // 202
    "timeOfDeviceRestart\r\n"                         // 203
    "timeSynchronizationInterval\r\n"                 // 204
    "trigger\r\n"                                     // 205
    "utcTimeSynchronizationRecipients\r\n"            // 206
    "nodeSubtype\r\n"                                 // 207
    "nodeType\r\n"                                    // 208
    "structuredObjectList\r\n"                        // 209
    "subordinateAnnotations\r\n"                      // 210
    "subordinateList\r\n"                             // 211
    "actualShedLevel\r\n"                             // 212
    "dutyWindow\r\n"                                  // 213
    "expectedShedLevel\r\n"                           // 214
    "fullDutyBaseline\r\n"                            // 215
    "\r\n"                                            // 216
    "\r\n"                                            // 217
    "requestedShedLevel\r\n"                          // 218
    "shedDuration\r\n"                                // 219
    "shedLevelDescriptions\r\n"                       // 220
    "shedLevels\r\n"                                  // 221
    "stateDescription\r\n";                           // 222

// Number of lines of a CR LF separated text; the final CR LF ends the last line.
constexpr std::size_t LineCount(std::string_view text) {
  // Each pass removes one line together with its CR LF. "AI\r\nAO\r\n" gives 2, because the text
  // is empty after the second line and the loop ends; a blank line "\r\n" still counts as 1.
  std::size_t count = 0;
  while (!text.empty()) {
    ++count;
    const std::size_t end = text.find("\r\n");
    // A last line without CR LF has been counted already, and there is nothing after it to remove.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return count;
}

// The lines of a CR LF separated text, as views of the text.
template <std::size_t N>
constexpr std::array<std::string_view, N> LinesOf(std::string_view text) {
  // N has to be the LineCount of the same text: a smaller N would drop the last lines, a larger
  // one would leave empty views at the end. The views point into the string literal, so they stay
  // valid for the whole run.
  std::array<std::string_view, N> lines{};
  for (std::string_view& line : lines) {
    const std::size_t end = text.find("\r\n");
    // When no CR LF is left, end is npos and substr takes the rest of the text as the line.
    line = text.substr(0, end);
    // The case of npos is tested first, since end + 2 would wrap round to 1 and cut the text at
    // the wrong place.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
  }
  return lines;
}

// The lists are split and indexed when the program is built: a point reference of every
// binding looks names up.
constexpr auto kObjTypeNameLines = LinesOf<LineCount(kObjTypeNamesText)>(kObjTypeNamesText);
// The size comes from the same text that is split, so a row added to a text needs no count changed
// beside it.
constexpr auto kObjTypeAbbrevLines = LinesOf<LineCount(kObjTypeAbbrevsText)>(kObjTypeAbbrevsText);
constexpr auto kPropertyIdNameLines =
    LinesOf<LineCount(kPropertyIdNamesText)>(kPropertyIdNamesText);

// 60 rows, against 61 names. Code that goes from a name's number to an abbreviation has to check
// against this count, because "staging" (60) has no row here.
constexpr std::size_t kAbbrevCount = kObjTypeAbbrevLines.size();

constexpr std::size_t kNameCount = kObjTypeNameLines.size();
// The tables at the end of the file are sized by the header's kObjTypeNameCount but filled from
// lists of kNameCount rows. A name added to the text without raising the header's count stops the
// build here.
static_assert(kNameCount == kObjTypeNameCount, "the header counts the object-type names");

// The abbreviations followed by the names: the first entry equal to a text is then an
// abbreviation whenever one matches, as an object type is looked up.
constexpr std::array<std::string_view, kAbbrevCount + kNameCount> ObjTypeWords() {
  // Abbreviation row i stands at i and name row n at kAbbrevCount + n, so "device" (8) stands at
  // 60 + 8 = 68. MakeShortWords and ObjTypeIndex undo this shift to get back the object type, and
  // must change together with this layout.
  std::array<std::string_view, kAbbrevCount + kNameCount> words{};
  for (std::size_t i = 0; i < kAbbrevCount; ++i) words[i] = kObjTypeAbbrevLines[i];
  for (std::size_t i = 0; i < kNameCount; ++i) words[kAbbrevCount + i] = kObjTypeNameLines[i];
  return words;
}
constexpr auto kObjTypeWords = ObjTypeWords();

// An index is used together with the list it was built from: each Find call below passes that list
// again. Giving it another list would pair the index with the wrong rows.
constexpr NameIndex<256> kObjTypeNameIndex(kObjTypeNameLines);
constexpr NameIndex<256> kObjTypeWordIndex(kObjTypeWords);
constexpr NameIndex<1024> kPropertyIdIndex(kPropertyIdNameLines);

// The abbreviation of each name's row, empty where it has none or the row lies beyond the
// abbreviations.
constexpr std::array<std::string_view, kNameCount> AbbrevOfNameRow() {
  std::array<std::string_view, kNameCount> abbrevs{};
  // Both bounds are tested, so either list may be the longer one. As the lists stand, row 60 is
  // not reached and keeps its empty view.
  for (std::size_t i = 0; i < kAbbrevCount && i < kNameCount; ++i) {
    abbrevs[i] = kObjTypeAbbrevLines[i];
  }
  return abbrevs;
}
constexpr auto kAbbrevOfNameRow = AbbrevOfNameRow();

// Words of at most three characters, the abbreviations and the empty text, as numbers: the
// length and the letters folded to lower case, one byte each.
constexpr std::size_t kShortWordLength = 3;

// The length goes in the lowest byte and the folded letters in the bytes above it, so "AI", "Ai"
// and "ai" all give 0x00696102. The word must have at most three characters: a fourth would be
// shifted by 32 bits, the full width of the key, which is undefined.
constexpr std::uint32_t ShortWordKey(std::string_view word) {
  std::uint32_t key = static_cast<std::uint32_t>(word.size());
  for (std::size_t i = 0; i < word.size(); ++i) {
    // The cast to unsigned char keeps a byte above 0x7F from being sign-extended, which would set
    // all the bits above it and spoil the other letters of the key.
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(FoldAscii(word[i])))
           << (8 * (i + 1));
  }
  return key;
}

// One entry of either lookup table. The two tables build their keys differently, ShortWordKey for
// ShortWords and SpelledAbbrevKey for SpelledAbbrevs, so a key of one must not be compared with an
// entry of the other.
struct ShortWord {
  std::uint32_t key;
  int objectType;
};

// A list with room for every word, so that its size is known before the short ones are counted.
// Only the first count entries are filled, and loops must stop there.
struct ShortWords {
  std::array<ShortWord, kObjTypeWords.size()> words{};
  std::size_t count = 0;
};

// The short words with the object type ObjTypeIndex gives for each, the first equal entry of
// the list, without repeats. Only a word of the same length can equal a text, so a short text is
// looked up here alone.
constexpr ShortWords MakeShortWords() {
  ShortWords table;
  for (std::size_t i = 0; i < kObjTypeWords.size(); ++i) {
    // This also keeps ShortWordKey within the three characters its key can hold.
    if (kObjTypeWords[i].size() > kShortWordLength) continue;
    const std::uint32_t key = ShortWordKey(kObjTypeWords[i]);
    bool seen = false;
    // Two words that differ only in letter case have the same key, and so do all the blank rows.
    // The first one met stays, which matches the order of kObjTypeWords, where abbreviations come
    // before names.
    for (std::size_t j = 0; j < table.count; ++j) seen = seen || table.words[j].key == key;
    if (seen) continue;
    // Undoes the layout of ObjTypeWords: "TV" at 50 is type 50, while a name at 60 + n would be
    // type n.
    const int type = static_cast<int>(i < kAbbrevCount ? i : i - kAbbrevCount);
    table.words[table.count++] = ShortWord{key, type};
  }
  return table;
}
constexpr ShortWords kShortWords = MakeShortWords();

// A multiplier that sends each key of a short list to a slot of its own among 64: the top six
// bits of the product are the slot. Tried from a fixed sequence when the program is built; 0
// when none of those fits.
template <typename Keys>
constexpr std::uint64_t SpreadingMultiplier(const Keys& keys) {
  // The start value is odd and the step is even, so each multiplier tried is odd. The additions
  // wrap round at 64 bits, which is well defined for unsigned numbers and so allowed in a constant
  // expression.
  std::uint64_t multiplier = 0x9E3779B97F4A7C15u;
  for (int attempt = 0; attempt < 4096; ++attempt, multiplier += 0xD6E8FEB86659FD94u) {
    // One bit for each of the 64 slots, set once a key of this attempt has landed there.
    std::uint64_t taken = 0;
    bool clash = false;
    for (const std::uint64_t key : keys) {
      // The keys are read as 64-bit numbers, so the product keeps its low 64 bits and the shift by
      // 58 leaves a slot from 0 to 63. A product whose top six bits are 000101 gives slot 5 and
      // the bit 1 << 5 = 32.
      const std::uint64_t bit = std::uint64_t{1} << ((key * multiplier) >> 58);
      clash = clash || (taken & bit) != 0;
      taken |= bit;
    }
    if (!clash) return multiplier;
  }
  // Two equal keys clash under any multiplier, so a list with a repeated key always ends here, as
  // does one with more than 64 keys.
  return 0;
}

// The abbreviations spelled as listed, two or three capitals, as point references write them:
// each found in one step by its bytes as written, where the general lookup folds every letter
// and walks the short words. The key is the length and the bytes, one byte each.
constexpr std::uint32_t SpelledAbbrevKey(std::string_view text) {
  // Here the length goes in the top byte and the letters below it, unfolded: "AI" gives 0x02004941
  // and "ai" gives 0x02006961. The text must have at most three characters, or the fourth would
  // fall on the byte of the length.
  std::uint32_t key = static_cast<std::uint32_t>(text.size()) << 24;
  for (std::size_t i = 0; i < text.size(); ++i) {
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  }
  return key;
}

// A table without collisions: a listed spelling can only be in the slot its key and the multiplier
// give, so one comparison settles the lookup.
struct SpelledAbbrevs {
  // A slot that is not filled keeps key 0. No text of two or three characters has that key, since
  // its length makes the top byte 2 or 3.
  std::array<ShortWord, 64> slots{};
  std::uint64_t multiplier = 0;
};

// Works in two passes over the abbreviations: the first gathers the keys so that a multiplier can
// be chosen for all of them together, the second puts each one in its slot. It reads kShortWords,
// which therefore has to be defined before it.
constexpr SpelledAbbrevs MakeSpelledAbbrevs() {
  std::array<std::uint64_t, kAbbrevCount> keys{};
  std::size_t count = 0;
  for (const std::string_view abbrev : kObjTypeAbbrevLines) {
    // Blank rows are left out, as they would all have the same key and no multiplier could
    // separate them.
    if (!abbrev.empty()) keys[count++] = SpelledAbbrevKey(abbrev);
  }
  SpelledAbbrevs table;
  // The span covers only the keys gathered. The unused rest of the array holds equal zeros, which
  // would clash with each other in every attempt.
  table.multiplier = SpreadingMultiplier(std::span<const std::uint64_t>(keys.data(), count));
  for (const std::string_view abbrev : kObjTypeAbbrevLines) {
    if (abbrev.empty()) continue;
    if (abbrev.size() < 2 || abbrev.size() > kShortWordLength) {
      // The function runs while the program is built, where reaching a throw is a compile error.
      // An abbreviation of one letter, or of more than three, therefore stops the build instead of
      // failing at run time.
      throw std::logic_error("an abbreviation is not two or three characters long");
    }
    // The type the general lookup finds for this spelling.
    int type = -1;
    // Looking the type up by folded letters, instead of taking the row number, keeps the two paths
    // of ShortObjTypeIndex in agreement: two abbreviations that differ only in case would both get
    // the type of the first.
    for (std::size_t i = 0; i < kShortWords.count && type < 0; ++i) {
      if (kShortWords.words[i].key == ShortWordKey(abbrev)) type = kShortWords.words[i].objectType;
    }
    const std::uint32_t key = SpelledAbbrevKey(abbrev);
    // The multiplier has 64 bits, so the 32-bit key is widened before the product is taken. The
    // slot must be worked out exactly as in SpreadingMultiplier and ShortObjTypeIndex, or entries
    // would overwrite each other or not be found.
    table.slots[(key * table.multiplier) >> 58] = ShortWord{key, type};
  }
  return table;
}
constexpr SpelledAbbrevs kSpelledAbbrevs = MakeSpelledAbbrevs();
// With a multiplier of 0 every abbreviation would land in slot 0 and only the last would remain.
// The build stops here instead, for example when the same abbreviation is listed twice.
static_assert(kSpelledAbbrevs.multiplier != 0, "the abbreviations share no slot");

// ObjTypeIndex of a text of at most three characters: a listed spelling in one step, any other
// by its folded letters.
constexpr int ShortObjTypeIndex(std::string_view text) {
  // The length test is needed for more than speed: an empty text would have key 0, the key of an
  // unfilled slot, and could be taken for a listed spelling.
  if (text.size() >= 2) {
    const std::uint32_t spelled = SpelledAbbrevKey(text);
    const ShortWord& listed =
        kSpelledAbbrevs.slots[(std::uint64_t{spelled} * kSpelledAbbrevs.multiplier) >> 58];
    // Any text is sent to some slot, so the whole key has to be compared before the entry counts
    // as a match.
    if (listed.key == spelled) return listed.objectType;
  }
  // Reached by other spellings, such as "ai" or "Lav", and by texts that are no abbreviation.
  // "Lav" folds to the key of "LAV" and gives 46; "XY" matches no entry and gives -1.
  const std::uint32_t key = ShortWordKey(text);
  for (std::size_t i = 0; i < kShortWords.count; ++i) {
    if (kShortWords.words[i].key == key) return kShortWords.words[i].objectType;
  }
  return -1;
}

// A text of at most three characters other than a listed spelling is looked up by its folded
// letters, and a listed spelling (of two letters or more) gives the type its folded letters do:
// so a text of two letters has the same type in every letter case.
constexpr std::array<std::int8_t, kLetterPairs> LetterPairTypes() {
  // The pair's place is 26 times the first letter plus the second, counted from a = 0: "tv" is at
  // 19 * 26 + 21 = 515 and holds 50. Code that reads the table has to work out the place in the
  // same way.
  std::array<std::int8_t, kLetterPairs> types{};
  for (std::size_t i = 0; i < kLetterPairs; ++i) {
    const std::array<char, 2> pair{static_cast<char>('a' + i / 26),
                                   static_cast<char>('a' + i % 26)};
    // The highest type an abbreviation has is 55, and a pair that is none gives -1, so the result
    // fits in eight signed bits.
    types[i] = static_cast<std::int8_t>(ShortObjTypeIndex(std::string_view(pair.data(), 2)));
  }
  return types;
}

// A list as owned texts, for the callers that read the lists themselves.
template <std::size_t N>
std::vector<std::string> ListOf(const std::array<std::string_view, N>& lines) {
  return std::vector<std::string>(lines.begin(), lines.end());
}

}  // namespace

// Read by letter pair as LetterPairTypes lays it out, with -1 where the two letters name no object
// type.
constexpr std::array<std::int8_t, kLetterPairs> kObjTypeOfLetterPair = LetterPairTypes();

constexpr LetterNameTable<kObjTypeNameCount, 8> kObjTypeNameTable(kObjTypeNameLines);
// Indexed by object type number and as long as the list of names, so each number that has a name
// can be looked up without a check against the shorter list of abbreviations.
constexpr std::array<std::string_view, kObjTypeNameCount> kObjTypeAbbrevOfName = kAbbrevOfNameRow;

// The list is copied from the constant views on the first call and shared by later ones. C++ runs
// the initialization of a local static once, even when several threads call at the same time. The
// position in the list is the object type number.
const std::vector<std::string>& ObjTypeNames() {
  static const std::vector<std::string> kList = ListOf(kObjTypeNameLines);
  return kList;
}

// Blank rows are kept as empty strings so that positions stay object type numbers. This list has
// 60 entries, so 60 is a valid position in ObjTypeNames but not here.
const std::vector<std::string>& ObjTypeAbbrevs() {
  static const std::vector<std::string> kList = ListOf(kObjTypeAbbrevLines);
  return kList;
}

// The position is the property number, from 0 to 222. A number without a name has an empty string,
// which a caller that lists the names has to expect.
const std::vector<std::string>& PropertyIdNames() {
  static const std::vector<std::string> kList = ListOf(kPropertyIdNameLines);
  return kList;
}

int ObjTypeIndex(std::string_view text) {
  // Point references name their object types by abbreviation.
  if (text.size() <= kShortWordLength) return ShortObjTypeIndex(text);
  // A text this long equals none of the abbreviations, which have at most three characters, so a
  // match is a name in the second part of the list.
  const int word = kObjTypeWordIndex.Find(kObjTypeWords, text);
  // Compared as signed numbers, so that a negative result goes back to the caller unchanged; as an
  // unsigned number it would be huge and have the count subtracted from it. "device" is found at
  // 68 and gives 68 - 60 = 8.
  if (word < static_cast<int>(kAbbrevCount)) return word;
  return word - static_cast<int>(kAbbrevCount);
}

// Searches the full names alone, so the row found is the object type itself and no shift is
// needed. An abbreviation such as "AV" is not in this list; ObjTypeIndex takes both forms.
int ObjTypeNameIndex(std::string_view text) {
  return kObjTypeNameIndex.Find(kObjTypeNameLines, text);
}

// Gives an empty view both for a number outside the list and for a type without an abbreviation,
// so 8, 60 and -1 look the same to the caller. The view points into constant text and stays valid.
std::string_view ObjTypeAbbrevView(int number) {
  // The negative case is tested before the cast, which would turn it into a huge unsigned number.
  if (number < 0 || static_cast<std::size_t>(number) >= kAbbrevCount) return {};
  return kObjTypeAbbrevLines[static_cast<std::size_t>(number)];
}

std::string ObjTypeAbbrev(int number) { return std::string(ObjTypeAbbrevView(number)); }

std::string_view ObjTypeAbbrevViewByNumber(std::string_view text) {
  std::int32_t number = 0;
  // "err" stands for a text that is not read as a number, or for a negative one. A number too high
  // for the list is not an error here: "2" gives "AV", "-1" gives "err" and "200" gives an empty
  // view.
  if (!TextToInt(text, number) || number < 0) return "err";
  return ObjTypeAbbrevView(number);
}

std::string ObjTypeAbbrevByNumber(std::string_view text) {
  return std::string(ObjTypeAbbrevViewByNumber(text));
}

// The row found is the property number, so "presentValue" gives 85. The result of the index is
// passed on as it is, including the one for a text that is not in the list.
int PropertyIdOf(std::string_view text) {
  return kPropertyIdIndex.Find(kPropertyIdNameLines, text);
}

}  // namespace px2dspx
