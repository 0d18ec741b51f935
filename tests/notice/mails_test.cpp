// What a fleet of every kind of record has to tell, whole.

#include <fstream>

#include "due/handled.h"
#include "exchange/table/table_reader.h"
#include "notice/due_watch.h"
#include "notice/round.h"
#include "support/database_test.h"
#include "support/sample_fleet.h"
#include "support/temporary_folder.h"
#include "support/whole_text.h"

namespace notice_test {
namespace {

using namespace testing_support;

class MailsTest : public DatabaseTest {
 protected:
  MailsTest() {
    host.temporaryFolder = folder.File("");
    AddSampleFleet(bd);
    Sql("UPDATE zor_PV_Viaturas SET Departamento='VENDAS', Responsavel='A' WHERE Matricula='A'");
    Sql("UPDATE zor_PV_Viaturas SET Departamento='OBRAS', Responsavel='B' WHERE Matricula<>'A'");
    Sql("UPDATE zor_PV_Viaturas SET DataSelo='2024.03.14', DataPrxInsp='2024.03.20' WHERE Matricula='A'");
    AddExpenseTypes(bd);
    for (int twice = 0; twice < 2; ++twice)
      AddExpense(bd, "A", platform::Date::FromParts(2024, 3, 10, 8, 5), "PORTAGEM", "1", "7,5", 0);
    due::Handle(bd, "AlertasAcess", due::AlertOf({"1", "12-03-2024"}),
                {host.clock.AddDays(2).DayOnly(), "na oficina", "ANA", host.clock});
  }
  std::shared_ptr<zorCrmParvel::Store> store() {
    return std::shared_ptr<zorCrmParvel::Store>(bd.get(), [](auto*) {});
  }
  /// The cells of a spreadsheet, a line each row.
  std::string Cells(const std::string& bytes) {
    const std::string file = folder.File("a.xlsx");
    std::ofstream(file, std::ios::binary) << bytes;
    const auto table = exchange::OpenTable(file);
    std::string text;
    for (exchange::TableRow row; table->Next(row); text += "\n")
      for (const exchange::TableCell& cell : row.cells) text += cell.text + "|";
    return text;
  }

  TemporaryFolder folder;
};

TEST_F(MailsTest, EveryDueDateIsToldWithWhatThereIsToSay) {
  std::string text;
  const std::vector<notice::DueDate> dates = notice::DueDatesOf(bd, 18);
  for (const notice::DueDate& due : dates)
    text += due.uid + " (" + due.thing + ") " + due.family->word + ": " +
            (due.days ? std::to_string(*due.days) + " dias, " + due.day.ToText()
                      : std::to_string(due.kilometres) + " km") +
            "; " + due.summary + "; " + due.plate + "; " + due.driver + (due.handled ? "; tratado" : "") +
            "\n  " + due.notes + "\n";
  text += "= calendário\n";
  std::vector<notice::DueDate> some;
  std::copy_if(dates.begin(), dates.end(), std::back_inserter(some),
               [](const notice::DueDate& due) { return due.plate == "A" && !due.handled; });
  text += exchange::WriteCalendar(notice::CalendarOf(some), host.clock);
  for (const std::ptrdiff_t count : {1, 4, 6}) {
    const notice::Announcement words = notice::Announce({dates.begin(), dates.begin() + count});
    text += "= aviso de " + words.title + "\n" + words.text + "\n";
  }
  ExpectWholeText(PARVEL_SOURCE_DIR "/tests/notice/due_dates.txt", text);
}

TEST_F(MailsTest, EveryMailHasItsOwnInFull) {
  const notice::NoticeBook book(bd);
  book.Put({"b@x.pt", "", notice::Scope::kDepartment, "OBRAS", true});
  book.Put({"a@x.pt", "", notice::Scope::kAll, "", false});
  book.Put({"c@x.pt", "Ana", notice::Scope::kResponsible, "A", true});
  book.Put({"d@x.pt", "", notice::Scope::kDepartment, "NADA", true});
  std::string text;
  notice::Round round(store(), "frota@x.pt");
  const auto outcomes = round.Run([&](const notice::Mail& mail) {
    EXPECT_EQ(mail.id.substr(0, 9) + mail.id.substr(mail.id.find('@')), "20240315.@parvel");
    text += "= de " + mail.from + " para " + mail.toName + " <" + mail.to + ">: " + mail.subject + "\n" +
            mail.text + (mail.toName.empty() ? "" : mail.html);
    for (const notice::Attachment& attachment : mail.attachments)
      text += "anexo " + attachment.name + " " + attachment.type + "\n" + Cells(attachment.bytes);
    return notice::DeliveryResult{notice::Delivery::kTaken, ""};
  });
  for (const notice::Outcome& outcome : outcomes)
    text += outcome.address + " " + std::to_string(outcome.items) + " " + outcome.digest.subject + "\n";
  for (const auto& [uid, told] : book.ToldTo("c@x.pt"))
    text += uid + " " + std::to_string(static_cast<int>(told.stage)) + " " + told.when.ToText() + "\n";
  ExpectWholeText(PARVEL_SOURCE_DIR "/tests/notice/mails.txt", text);
}

TEST_F(MailsTest, RecipientsAndServerAreKeptAsTheyWerePut) {
  const notice::NoticeBook book(bd);
  const auto kept = [&] {
    std::string text;
    for (const notice::Recipient& one : book.Recipients())
      text += one.address + " " + one.name + " " + std::to_string(static_cast<int>(one.scope)) + " " +
              one.code + (one.report ? " custos;" : ";");
    return text;
  };
  book.Put({"b@x.pt", "Rui", notice::Scope::kDepartment, "OBRAS", false});
  book.Put({"a@x.pt", "Ana", notice::Scope::kResponsible, "1", true});
  EXPECT_EQ(kept(), "a@x.pt Ana 2 1 custos;b@x.pt Rui 1 OBRAS;");
  book.Put({"a@x.pt", "", notice::Scope::kAll, "", false});
  EXPECT_EQ(kept(), "a@x.pt  0 ;b@x.pt Rui 1 OBRAS;");
  for (const char* address : {"a@x.pt", "b@x.pt"})
    book.Remember(address, "u", {notice::Stage::kSoon, host.clock});
  book.Remember("b@x.pt", "u", {notice::Stage::kOverdue, host.clock.AddDays(1)});
  EXPECT_TRUE(book.Remove("a@x.pt"));
  EXPECT_FALSE(book.Remove("a@x.pt"));
  EXPECT_EQ(kept(), "b@x.pt Rui 1 OBRAS;");
  EXPECT_EQ(Rows(bd, "SELECT Email, Chave, Fase, Momento FROM parvel_avisados"),
            (Table{{"b@x.pt", "u", "2", "16-03-2024 10:30:00"}}));
  book.Forget("b@x.pt", "v");
  EXPECT_EQ(book.ToldTo("b@x.pt").size(), 1U);
  book.Forget("b@x.pt", "u");
  EXPECT_TRUE(book.ToldTo("b@x.pt").empty());
  EXPECT_EQ(book.Settings().url, "");
  for (const char* user : {"ana", "rui"}) {
    book.Put(notice::MailSettings{"smtp://x:25", "frota@x.pt", user, "/ca.pem"});
    const notice::MailSettings settings = book.Settings();
    EXPECT_EQ(settings.url + settings.from + settings.user + settings.authority,
              std::string("smtp://x:25frota@x.pt") + user + "/ca.pem");
  }
  const std::pair<const char*, bool> addresses[] = {{"a@b", true},   {"@b", false},    {"a@", false},
                                                    {"a", false},    {"a@b@c", false}, {"a b@c", false},
                                                    {"<a@b>", false}};
  for (const auto& [address, is] : addresses) EXPECT_EQ(notice::IsAddress(address), is) << address;
}

}  // namespace
}  // namespace notice_test
