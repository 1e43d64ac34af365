// The property bag: entries name=value with case-insensitive names, the first of a name winning.
#include "px/px_data.h"

#include <algorithm>

#include "vocabulary/ascii_text.h"

namespace px2dspx {

tPxData::tPxData() { firstOf_.fill(-1); }

void tPxData::ClearAll() { NewObject(dotDisplay); }

void tPxData::NewObject(btDispObjType mode) {
  // Only the properties of the live entries can have a first entry to forget.
  // Two entries a step: a widget leaves a handful.
  const Entry* entry = fData.data();
  const Entry* const end = entry + count_;
  for (; end - entry >= 2; entry += 2) {
    firstOf_[entry[0].property] = -1;
    firstOf_[entry[1].property] = -1;
  }
  if (entry != end) firstOf_[entry->property] = -1;
  count_ = 0;
  keptCount_ = 0;
  currObj = mode;
  walkError.clear();
}

std::string tPxData::ElementPath() const {
  if (!walkRoot_) return {};
  // Down from the first element to the one being collected, one child index per level.
  struct Level {
    XmlNode node;
    std::size_t next = 0;
  };
  std::vector<Level> levels = {Level{walkRoot_}};
  while (!(levels.back().node == walkNode_)) {
    Level& level = levels.back();
    if (level.next == level.node.ChildCount()) {
      levels.pop_back();
      if (levels.empty()) return {};
    } else {
      levels.push_back(Level{level.node.Child(level.next++)});
    }
  }
  std::string path;
  for (const Level& level : levels) {
    if (!path.empty()) path += '/';
    path += level.node.Name();
  }
  return path;
}

void tPxData::GrowEntries() {
  fData.resize(fData.empty() ? 64 : 2 * fData.size());
  room_ = static_cast<int>(fData.size());
}

void tPxData::AddKeptSlot() { kept_.push_back(std::make_unique<std::string>()); }

std::string& tPxData::NewKept() {
  if (keptCount_ == kept_.size()) AddKeptSlot();
  std::string& slot = *kept_[keptCount_++];
  slot.clear();
  return slot;
}

std::string_view tPxData::Keep(std::string_view text) {
  // Only slots from keptCount_ on are free, and no live view points into them, so text may view
  // any live entry.
  std::string& slot = NewKept();
  slot.assign(text);
  return slot;
}

std::string_view tPxData::KeepName(tDispObjProperty property, std::string_view attr) {
  const std::string_view own = AttrNames[property];
  return SameBytes(attr, own) ? own : Keep(attr);
}

void tPxData::AddPxData(std::string_view attr, std::string_view val) {
  const tDispObjProperty property = PropertyOfAttr(attr);
  const std::string_view name = KeepName(property, attr);
  AddEntry(property, name, Keep(val));
}

void tPxData::IndexEntries() {
  firstOf_.fill(-1);
  for (int i = count_ - 1; i >= 0; --i) firstOf_[fData[i].property] = i;
}

void tPxData::Delete(int index) {
  if (index < 0 || index >= count_) return;
  // Move the removed slot behind the live entries so its storage is reused later.
  std::rotate(fData.begin() + index, fData.begin() + index + 1, fData.begin() + count_);
  --count_;
  IndexEntries();
}

void tPxData::DeleteAttr(std::string_view attr) { Delete(IndexOfAttr(attr)); }

std::string_view tPxData::Keyname(int index) const {
  if (index < 0 || index >= count_) return {};
  return fData[index].Name();
}

int tPxData::IndexOfAttr(std::string_view attr) const {
  // A property's name and its identifier stand for each other; any other name is searched.
  if (const tDispObjProperty property = PropertyOfAttr(attr); property != op_unknown) {
    return firstOf_[property];
  }
  for (int i = 0; i < count_; ++i) {
    if (SameText(fData[i].Name(), attr)) return i;
  }
  return -1;
}

std::string_view tPxData::Value(int index) const {
  if (index < 0 || index >= count_) return {};
  return fData[index].value;
}

std::string_view tPxData::Value(std::string_view attr) const { return Value(IndexOfAttr(attr)); }

void tPxData::SetValue(int index, std::string_view val) {
  if (index < 0 || index >= count_) return;
  if (val.empty()) {
    Delete(index);
  } else {
    fData[index].value = Keep(val);
  }
}

void SetLimitProperty(tPxData& bag, std::string_view name, std::string_view ref) {
  const int index = bag.IndexOfAttr(name);
  if (index < 0) {
    bag.AddPxData(name, ref);
  } else if (ref.empty()) {
    bag.Delete(index);
  } else {
    tPxData::Entry& entry = bag.fData[index];
    entry.name = bag.KeepName(entry.property, name);
    entry.value = bag.Keep(ref);
  }
  bag.omniLimitsSet = true;
}

}  // namespace px2dspx
