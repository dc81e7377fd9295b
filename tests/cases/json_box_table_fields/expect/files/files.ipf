.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
The Harbour Box BBS - all files

:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1._group undefined
:p.Group: _group undefined
:p.2 Areas
:sl compact.
:li.   Games
:li.   Texts
:esl.
:h2.Games
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Games:ehp2.
:i1.Games  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
ษออออออออออออออออออออออออออออออออออออออออป
บ Games                                  บ
ศออออออออออออออออออออออออออออออออออออออออผ
บFile name   บ Sizeบ   Date   บDescription
:elines.
:font facename=default.
:dl break=fit tsize=41.
:dt.บPACMAN  .ZIPบ  13kบ 01-03-93 บ
:dd.Eat the dots
:dt.บTETRIS  .ZIPบ 456kบ 01-26-94*บ
:dd.Falling blocks
:dt.บCHESS   .ZIPบ 1.2Mบ 02-30-93 บ
:dd.A size and a date that are none
:edl.

:h2.Texts
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Texts:ehp2.
:i1.Texts  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
ษออออออออออออออออออออออออออออออออออออออออป
บ Texts                                  บ
ศออออออออออออออออออออออออออออออออออออออออผ
ณFile name   ณ Sizeณ   Date   ณDescription
:elines.
:font facename=default.
:dl break=fit tsize=41.
:dt.ณREADME  .TXTณ 2048ณ 12-24-92 ณ
:dd.Read me first
:dt.|NOTES   .TXT|   3k| 11-11-92 |
:dd.Notes in a table of ASCII frames
:edl.


:euserdoc.