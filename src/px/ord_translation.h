// Translation of binding ords into legacy point references, and the omni limit entries.
#pragma once

#include <string>
#include <string_view>

#include "px/px_data.h"

namespace px2dspx {

// Whether the ord of a binding element of that name becomes a point reference (the widget's
// point or an omni limit) for a widget of that kind.
bool OrdBuildsPointRef(std::string_view element, btDispObjType kind);
// Whether an ord has the form
// station:|bts:bacdev:DEVICE|slot:virtual|virtual:/TYPE_INSTANCE/PROPERTY, whose translation
// names a point of the site rather than a placeholder.
bool IsVirtualPointOrd(std::string_view ord);
// Legacy point reference (device:TYPE-instance-Pid[index]) of an ord; "err" when the
// translation fails. Never raises.
std::string OrdToPointRef(std::string_view ord);
// The same reference appended to out, so that a reused text holds it without a new allocation.
void AppendOrdPointRef(std::string& out, std::string_view ord);
// The two readings AppendOrdPointRef is made of, for comparing them: the one-pass reading of the
// usual ord (false, out unchanged, for an ord of any other shape) and the plain rule, which
// reads every ord.
bool AppendUsualOrdPointRef(std::string& out, std::string_view ord);
void AppendAnyOrdPointRef(std::string& out, std::string_view ord);
// Object part of a point reference from an ord's object segment, such as "AI-3".
std::string ObjectRefPart(std::string_view segment);
// The same part appended to out.
void AppendObjectRefPart(std::string& out, std::string_view segment);
// Property part of a point reference from an ord's property segment, such as "-P87[8]"; empty
// for the present value.
std::string PropertyRefPart(std::string_view segment);
// The same part appended to out.
void AppendPropertyRefPart(std::string& out, std::string_view segment);

}  // namespace px2dspx
