#include "shell/toolbars/position_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace shell::toolbars {

namespace {

const char* Bool(bool b) { return b ? "True" : "False"; }

int ParseInt(const QString& s) {
  bool ok = false;
  int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

std::string Utf8(const QString& s) { return s.toStdString(); }

}  // namespace

QString TTBXToolbarData::ToText() const {
  return QStringLiteral("Name=%1;Tag=%2;CurrentDockName=%3;DockRow=%4;DockPos=%5;LastDockName=%6;"
                        "Left=%7;Top=%8;Visible=%9;Floating=%10")
      .arg(Name)
      .arg(Tag)
      .arg(CurrentDockName)
      .arg(DockRow)
      .arg(DockPos)
      .arg(LastDockName)
      .arg(Left)
      .arg(Top)
      .arg(QLatin1String(Bool(Visible)))
      .arg(QLatin1String(Bool(Floating)));
}

void TTBXToolbarData::FromText(const QString& text) {
  const auto pairs = text.split(u';');
  for (const QString& pair : pairs) {
    const auto eq = pair.indexOf(u'=');
    if (eq < 0) continue;
    const QString key = pair.left(eq).trimmed();
    const QString value = pair.mid(eq + 1);
    if (key.compare(u"Name", Qt::CaseInsensitive) == 0) Name = value;
    else if (key.compare(u"Tag", Qt::CaseInsensitive) == 0) Tag = ParseInt(value);
    else if (key.compare(u"CurrentDockName", Qt::CaseInsensitive) == 0) CurrentDockName = value;
    else if (key.compare(u"DockRow", Qt::CaseInsensitive) == 0) DockRow = ParseInt(value);
    else if (key.compare(u"DockPos", Qt::CaseInsensitive) == 0) DockPos = ParseInt(value);
    else if (key.compare(u"LastDockName", Qt::CaseInsensitive) == 0) LastDockName = value;
    else if (key.compare(u"Left", Qt::CaseInsensitive) == 0) Left = ParseInt(value);
    else if (key.compare(u"Top", Qt::CaseInsensitive) == 0) Top = ParseInt(value);
    else if (key.compare(u"Visible", Qt::CaseInsensitive) == 0) Visible = value.trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
    else if (key.compare(u"Floating", Qt::CaseInsensitive) == 0) Floating = value.trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
  }
}

TTBPositionStore::TTBPositionStore(TTBManager* manager, QObject* parent)
    : QObject(parent ? parent : manager), manager_(manager) {
  setObjectName("TBPositionStore");
}

void TTBPositionStore::SetFileName(const QString& name) {
  fileName_ = name;
  if (name.isEmpty())
    path_.clear();
  else if (name.contains(u'/') || name.contains(u'\\'))
    path_ = name;
  else
    path_ = QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

int TTBPositionStore::AddGroup(const QString& name, bool shared, const std::vector<TTBXToolbar*>& toolbars) {
  if (!name.isEmpty())
    for (const auto& g : groups_)
      if (g.Name == name) return -1;
  TTBXToolbarGroup g;
  g.Name = name;
  g.Shared = shared;
  for (auto* t : toolbars) g.Toolbars.emplace_back(t);
  groups_.push_back(std::move(g));
  return static_cast<int>(groups_.size()) - 1;
}

void TTBPositionStore::BindDesign() {
  for (auto& g : groups_) {
    if (g.Shared || g.DatasRead) continue;
    g.Datas.assign(g.Toolbars.size(), TTBXToolbarData{});
    Capture(g);
  }
  if (active_ != -1 && !ValidIndex(active_)) active_ = -1;
}

bool TTBPositionStore::ExclusiveToDefault(const TTBXToolbar* toolbar) const {
  for (int k = 0; k < static_cast<int>(groups_.size()); ++k) {
    if (k == defaultGroup_) continue;
    for (const auto& t : groups_[k].Toolbars)
      if (t.data() == toolbar) return false;
  }
  return true;
}

TTBXToolbarData* TTBPositionStore::DefaultEntryFor(const QString& name) {
  if (!ValidIndex(defaultGroup_)) return nullptr;
  for (auto& d : groups_[defaultGroup_].Datas)
    if (d.Name == name) return &d;
  return nullptr;
}

void TTBPositionStore::TakeState(TTBXToolbarData& data, const TTBXToolbar* t) const {
  data.Name = t->objectName();
  data.Floating = t->Floating();
  if (data.Floating) {
    data.Left = t->FloatingPosition().x();
    data.Top = t->FloatingPosition().y();
  } else {
    data.Left = t->x();
    data.Top = t->y();
  }
  data.CurrentDockName = t->CurrentDock() ? t->CurrentDock()->objectName() : QString();
  data.LastDockName = t->LastDock() ? t->LastDock()->objectName() : QString();
  data.DockRow = t->DockRow();
  data.DockPos = t->DockPos();
  data.Visible = t->Shown();
}

void TTBPositionStore::ApplyState(const TTBXToolbarData& data, TTBXToolbar* t) {
  if (data.Floating) {
    manager_->FloatToolbar(t, QPoint(data.Left, data.Top));
  } else {
    manager_->DockToolbar(t, qobject_cast<TTBXDock*>(manager_->FindComponent(data.CurrentDockName)), data.DockRow,
                          data.DockPos);
  }
  manager_->SetLastDock(t, qobject_cast<TTBXDock*>(manager_->FindComponent(data.LastDockName)));
  t->setVisible(data.Visible);
}

void TTBPositionStore::Capture(TTBXToolbarGroup& group) {
  if (group.Shared) {
    for (const auto& t : group.Toolbars)
      if (t)
        if (auto* d = DefaultEntryFor(t->objectName())) TakeState(*d, t);
    return;
  }
  const std::size_t n = std::min(group.Toolbars.size(), group.Datas.size());
  for (std::size_t k = 0; k < n; ++k)
    if (group.Toolbars[k]) TakeState(group.Datas[k], group.Toolbars[k]);
}

void TTBPositionStore::Apply(TTBXToolbarGroup& group) {
  if (group.Shared) {
    for (const auto& t : group.Toolbars)
      if (t)
        if (auto* d = DefaultEntryFor(t->objectName())) ApplyState(*d, t);
    return;
  }
  const std::size_t n = std::min(group.Toolbars.size(), group.Datas.size());
  for (std::size_t k = 0; k < n; ++k)
    if (group.Toolbars[k]) ApplyState(group.Datas[k], group.Toolbars[k]);
}

void TTBPositionStore::Switch(int from, int to) {
  if (!manager_ || !ValidIndex(to)) return;
  TTBXToolbarGroup& next = groups_[to];
  manager_->SetCurrentToolbars(next.Toolbars);
  manager_->BeginUpdate();
  const bool keepShared = ValidIndex(from) && groups_[from].Shared && next.Shared;
  for (auto* t : manager_->AllToolbars()) {
    if (keepShared &&
        std::any_of(next.Toolbars.begin(), next.Toolbars.end(),
                    [&](const QPointer<TTBXToolbar>& n) { return n && n->objectName() == t->objectName(); }))
      continue;
    t->hide();
  }
  Apply(next);
  manager_->EndUpdate();
}

void TTBPositionStore::SetActiveToolbarGroupIndex(int value) {
  if (value == active_) return;
  if (!loaded_) {  // the form is still being built: only the value is kept
    active_ = value;
    return;
  }
  const int previous = active_;
  if (ValidIndex(previous)) {
    if (value != -1 && !ValidIndex(value)) throw ToolbarGroupIndexError();
    Capture(groups_[previous]);
  }
  if (value != -1) Switch(previous, value);
  active_ = value;
}

FormObject TTBPositionStore::ToForm() const {
  FormObject o;
  o.name = "TBXToolbarGroupListContainer";
  o.className = "TTBXToolbarGroupListContainer";
  FormValue sets;
  sets.kind = FormValue::Kind::Collection;
  for (const auto& g : groups_) {
    FormItem item;
    if (!g.Name.isEmpty()) item.properties.push_back({"Name", FormValue::Str(Utf8(g.Name))});
    if (g.Shared) item.properties.push_back({"Shared", FormValue::Id("True")});
    if (!g.Toolbars.empty()) {
      FormValue names;
      names.kind = FormValue::Kind::List;
      for (const auto& t : g.Toolbars) names.list.push_back(FormValue::Str(t ? Utf8(t->objectName()) : std::string()));
      item.properties.push_back({"ToolbarNames", std::move(names)});
      if (!g.Shared) {
        FormValue datas;
        datas.kind = FormValue::Kind::List;
        for (const auto& d : g.Datas) datas.list.push_back(FormValue::Str(Utf8(d.ToText())));
        item.properties.push_back({"ToolbarDatas", std::move(datas)});
      }
    }
    sets.items.push_back(std::move(item));
  }
  o.properties.push_back({"ToolbarSets", std::move(sets)});
  return o;
}

bool TTBPositionStore::FromForm(const FormObject& form, std::vector<TTBXToolbarGroup>& out) const {
  out.clear();
  if (form.className != "TTBXToolbarGroupListContainer") return false;
  const FormValue* sets = form.Find("ToolbarSets");
  if (!sets || sets->kind != FormValue::Kind::Collection) return false;
  for (const auto& item : sets->items) {
    TTBXToolbarGroup g;
    bool namesSeen = false;
    for (const auto& p : item.properties) {
      if (p.name == "Name") {
        if (p.value.kind != FormValue::Kind::String) return false;
        g.Name = QString::fromStdString(p.value.text);
      } else if (p.name == "Shared") {
        if (p.value.kind != FormValue::Kind::Ident) return false;
        g.Shared = p.value.text == "True";
      } else if (p.name == "ToolbarNames") {
        if (p.value.kind != FormValue::Kind::List) return false;
        namesSeen = true;
        g.Datas.clear();
        g.Toolbars.clear();
        for (const auto& n : p.value.list) {
          if (n.kind != FormValue::Kind::String) return false;
          auto* t = manager_ ? manager_->FindToolbar(QString::fromStdString(n.text)) : nullptr;
          if (!t) return false;  // a toolbar the form lacks
          g.Toolbars.emplace_back(t);
          TTBXToolbarData d;
          d.Name = t->objectName();
          g.Datas.push_back(d);
        }
      } else if (p.name == "ToolbarDatas") {
        if (p.value.kind != FormValue::Kind::List || !namesSeen) return false;
        for (std::size_t k = 0; k < p.value.list.size() && k < g.Datas.size(); ++k) {
          if (p.value.list[k].kind != FormValue::Kind::String) return false;
          g.Datas[k].FromText(QString::fromStdString(p.value.list[k].text));
        }
        g.DatasRead = true;
      } else {
        return false;
      }
    }
    if (!g.Name.isEmpty())
      for (const auto& other : out)
        if (other.Name == g.Name) g.Name.clear();
    if (g.Shared) g.Datas.clear();
    out.push_back(std::move(g));
  }
  return true;
}

void TTBPositionStore::Load() {
  if (!manager_) return;
  loaded_ = true;
  if (!path_.isEmpty()) {
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      file.close();
      FormObject form;
      std::vector<TTBXToolbarGroup> read;
      const bool ok = ReadFormText(bytes.toStdString(), form).error == FormTextError::None && FromForm(form, read);
      if (ok) {
        groups_ = std::move(read);
        BindDesign();
      } else {
        // Keep the user's file for inspection; the design layout is used.
        const QString bad = path_ + QStringLiteral(".bad");
        QFile::remove(bad);
        QFile::rename(path_, bad);
      }
    }
  }
  if (active_ != -1 && !ValidIndex(active_)) active_ = -1;
  if (ValidIndex(defaultGroup_)) {
    auto& def = groups_[defaultGroup_];
    if (!def.Shared)
      for (std::size_t k = 0; k < def.Toolbars.size() && k < def.Datas.size(); ++k) {
        TTBXToolbar* t = def.Toolbars[k];
        if (!t || !ExclusiveToDefault(t)) continue;
        def.Datas[k].Visible = false;
        ApplyState(def.Datas[k], t);
      }
  }
  Switch(-1, active_);
}

void TTBPositionStore::Save() {
  if (!manager_) return;
  if (ValidIndex(active_)) Capture(groups_[active_]);
  if (ValidIndex(defaultGroup_)) {
    auto& def = groups_[defaultGroup_];
    if (!def.Shared)
      for (std::size_t k = 0; k < def.Toolbars.size() && k < def.Datas.size(); ++k)
        if (def.Toolbars[k] && ExclusiveToDefault(def.Toolbars[k])) TakeState(def.Datas[k], def.Toolbars[k]);
  }
  if (path_.isEmpty()) return;
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return;
  const std::string text = WriteFormText(ToForm());
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.commit();
}

}  // namespace shell::toolbars
