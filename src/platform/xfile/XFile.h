#pragma once

// Reading and writing X files.
//
//   platform::XReader reader;                     // the standard templates are built in
//   reader.RegisterTemplates(kRoomTemplateText);  // optional: templates declared in code
//   platform::XReadOutcome r = reader.ReadFile("Corridor.x");
//   if (!r.Ok()) { platform::LogError(r.Reason()); return; }   // error names file, place, reason
//   for (const platform::XDataObject* o : r.Value()->Objects()) {
//       if (o->TemplateGuid() != kRoomInfoGuid) continue;
//       std::string_view file = o->Member(0).String();     // by index ...
//       std::uint32_t room = o->Member("RoomID").Uint32();  // ... or by member name
//       for (const platform::XChild& c : o->Children())
//           if (!c.reference) Visit(*c.object);
//   }
//   // Big arrays come as contiguous views:
//   const platform::XDataObject* mesh = r.Value()->FirstOfTemplate(platform::xguid::Mesh);
//   std::span<const float> xyz = mesh->Member("vertices").Floats();
//   std::span<const std::uint32_t> faces = mesh->Member("faces").Uint32s();  // n i i i n ...
//
// The document owns everything the views point to; keep it alive while they are used.

#include "platform/xfile/XDataObject.h"
#include "platform/xfile/XDocument.h"
#include "platform/xfile/XGuid.h"
#include "platform/xfile/XMember.h"
#include "platform/xfile/XOutputObject.h"
#include "platform/xfile/XReader.h"
#include "platform/xfile/XRecord.h"
#include "platform/xfile/XTemplate.h"
#include "platform/xfile/XTemplateSet.h"
#include "platform/xfile/XType.h"
#include "platform/xfile/XWriter.h"
